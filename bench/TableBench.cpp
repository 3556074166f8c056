// The table scene headless: one frame of a busy table (a Showdown round in the middle of its deal),
// and a whole campaign round played by clicking the scene's buttons, frames at 60 a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/TimelinePlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPrefsStore.h"
#include "engine/ui/Button.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "flow/StaticHolders.h"
#include "scenes/GameTableScene.h"
#include "scenes/SceneKit.h"
#include "table/GameTableView.h"

namespace {

using holdem::GameState;
using HandState = GameState::HandState;
constexpr float kFrame = 1.0f / 60.0f;

struct Table {
    explicit Table(holdem::GameModes mode) {
        holdem::ResetStaticHolders();
        holdem::CrossSceneData::GameMode = mode;
        holdem::CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll = 1'000'000'000;
        rt.SetAdvanceClockWithFrames(true);
        rt.SetService<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>());
        rt.SetService<engine::AudioSystem>(engine::AudioSystem::Headless(rt.GetClock()));
        holdem::GameTableScene::Register(rt.Scenes());
        rt.Scenes().Register("MainMenu", [](engine::Scene&) {});
        rt.Scenes().LoadScene(holdem::GameTableScene::Name);
        rt.Tick(kFrame);
        rt.Tick(kFrame);
    }
    ~Table() { holdem::ResetStaticHolders(); }

    engine::GameObject& Root() { return *rt.Scenes().ActiveScene()->Roots().front(); }
    engine::Button* Btn(std::string_view path) {
        engine::GameObject* object = holdem::SceneKit::Find(Root(), path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    bool Tap(std::string_view path) {
        engine::Button* b = Btn(path);
        return b && b->Click();
    }
    // Runs frames until the button takes a tap, then taps it.
    bool TapWhenReady(std::string_view path, int maxFrames = 600) {
        engine::Button* b = Btn(path);
        if (!b) return false;
        if (!rt.RunUntil([&] { return b->IsActiveAndEnabled() && b->IsInteractable(); }, maxFrames, kFrame)) return false;
        return b->Click();
    }
    GameState& Game() { return holdem::GameTableScene::SharedGameState(rt); }

    engine::Runtime rt{std::make_unique<engine::ManualClock>(), std::make_unique<engine::SeededRandom>(7)};
};

void BM_BusyTableFrame(benchmark::State& state) {
    Table table(holdem::GameModes::Showdown);
    auto* view = table.Root().GetComponentInChildren<holdem::GameTableView>();
    // Half way through the deal: cards in flight, the round clock counting up, the match clock running.
    table.rt.RunUntil([&] { return view->Director->Time() >= 1.0f; }, 600, kFrame);
    if (table.Game().CurrentHandState != HandState::Deal) state.SkipWithError("not in the deal");
    // Frames of a microsecond keep the table mid-deal however many iterations run; every frame pass
    // (updates, timers, tweens, animators, the director) still does its full work.
    for (auto _ : state) table.rt.Tick(1e-6f);
    state.counters["objects"] = 0;
    int objects = 0;
    std::function<void(engine::GameObject&)> count = [&](engine::GameObject& o) {
        ++objects;
        for (const auto& c : o.Children()) count(*c);
    };
    count(table.Root());
    state.counters["objects"] = objects;
}
BENCHMARK(BM_BusyTableFrame);

// One campaign round: stakes on all hands, the deal, a play, two checks a stage, a fold at the river,
// the results and their continue.
void BM_ScriptedSideHustleRound(benchmark::State& state) {
    Table table(holdem::GameModes::SideHustle);
    const std::string panel = "GameTable/AnteOverlay/AntePanel/";
    auto hand = [](int h, const char* button) { return "GameTable/PlayerHand" + std::to_string(h) + "/" + button; };
    uint64_t frames = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        const uint64_t start = table.rt.FrameCount();
        bool ok = table.Game().CurrentHandState == HandState::Ante;
        ok = ok && table.Tap(panel + "Chip5Img") && table.Tap(panel + "IncTripBtn") && table.Tap(panel + "IncAnteBtn");
        ok = ok && table.Tap(panel + "SetAllHandsBtn");
        ok = ok && table.TapWhenReady(hand(0, "PlayBtn"));
        ok = ok && table.TapWhenReady(hand(1, "CheckFoldBtn")) && table.TapWhenReady(hand(2, "CheckFoldBtn"));
        for (int stage = 0; ok && stage < 3; ++stage)
            ok = table.TapWhenReady(hand(1, "CheckFoldBtn")) && table.TapWhenReady(hand(2, "CheckFoldBtn"));
        ok = ok && table.TapWhenReady("GameTable/DealBtn");
        if (!ok || table.Game().CurrentHandState != HandState::HandResults) {
            state.SkipWithError("the round did not play through");
            break;
        }
        // The results' continue leads (through the ad placement) to the next round's stakes.
        ok = table.TapWhenReady("HandResultsView/Buttons/ContinueBtn") &&
             table.rt.RunUntil([&] { return table.Game().CurrentHandState == HandState::Ante; }, 120, kFrame);
        if (!ok) {
            state.SkipWithError("continue did not lead to the next round");
            break;
        }
        frames += table.rt.FrameCount() - start;
        ++rounds;
    }
    state.counters["frames_per_round"] = rounds ? static_cast<double>(frames) / static_cast<double>(rounds) : 0.0;
    state.counters["game_seconds_per_round"] = rounds ? static_cast<double>(frames) / rounds / 60.0 : 0.0;
}
BENCHMARK(BM_ScriptedSideHustleRound)->Unit(benchmark::kMicrosecond);

} // namespace
