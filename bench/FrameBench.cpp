// One headless frame of a scene of 500 objects carrying 1,000 components,
// and a reload of that scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace {

// Roughly what a view does per frame: a little arithmetic on its own state.
struct Spinner : engine::Component {
    float Angle = 0;
    void OnUpdate(float dt) override { Angle += 90.0f * dt; }
};
struct Idle : engine::Component {};

void BuildScene(engine::Scene& scene) {
    // 50 roots of 10 objects each (a root and 9 children): 500 objects, two
    // components per object, one of them updating.
    for (int r = 0; r < 50; ++r) {
        auto& root = scene.CreateObject("root");
        for (int i = 0; i < 10; ++i) {
            auto& o = i == 0 ? root : root.CreateChild("child");
            o.AddComponent<Spinner>();
            o.AddComponent<Idle>();
        }
    }
}

// Loads the scene, lets its components start, then times one frame at a time.
void TickScene(benchmark::State& state, void (*build)(engine::Scene&)) {
    engine::Runtime rt(std::make_unique<engine::ManualClock>(), std::make_unique<engine::SeededRandom>(1));
    rt.Scenes().Register("Bench", build);
    rt.Scenes().LoadScene("Bench");
    rt.Tick(1.0f / 60.0f);
    for (auto _ : state) rt.Tick(1.0f / 60.0f);
}

void BM_Frame(benchmark::State& state) {
    TickScene(state, BuildScene);
    state.counters["objects"] = 500;
    state.counters["components"] = 1000;
}
BENCHMARK(BM_Frame);

// Loading the scene again: tearing the old copy down and building the new one.
void BM_SceneReload(benchmark::State& state) {
    engine::Runtime rt(std::make_unique<engine::ManualClock>(), std::make_unique<engine::SeededRandom>(1));
    rt.Scenes().Register("Bench", BuildScene);
    rt.Scenes().LoadScene("Bench");
    rt.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        rt.Scenes().LoadScene("Bench");
        rt.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMicrosecond);

// The same scene with 450 of its objects built inactive and never woken, as a
// table scene is during a bot run: those must cost nothing per frame.
void BuildMostlyInactiveScene(engine::Scene& scene) {
    BuildScene(scene);
    int r = 0;
    for (const auto& root : scene.Roots())
        if (r++ >= 5) root->SetActive(false);
}

void BM_FrameMostlyInactive(benchmark::State& state) {
    TickScene(state, BuildMostlyInactiveScene);
    state.counters["active_objects"] = 50;
    state.counters["objects"] = 500;
}
BENCHMARK(BM_FrameMostlyInactive);

} // namespace
