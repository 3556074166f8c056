#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/io/MemoryPrefsStore.h"

namespace engine {

class NullAudioDevice;

// A headless runtime for tests: a ManualClock advanced by every frame's dt, a
// seeded (or given, e.g. scripted) random source and a captured log. It is the
// current runtime for its lifetime and leaves nothing behind.
class TestRuntime : public Runtime {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr uint64_t kDefaultSeed = 12345;

    explicit TestRuntime(uint64_t seed = kDefaultSeed);
    explicit TestRuntime(std::unique_ptr<Random> random);

    ManualClock& TestClock() { return *_clock; }
    MemoryLogSink& Logs() { return *_log; }
    // The PrefsStore service: starts empty, lives in memory.
    MemoryPrefsStore& Prefs() { return *_prefs; }
    // The device under the test audio system: what plays, how loud.
    NullAudioDevice& NullAudio();

    // Runs whole frames of `dt` covering `seconds` (rounded to the nearest frame
    // count when within a rounding error of it, otherwise up).
    void RunSeconds(double seconds, float dt = kFrame);
    void Frame(float dt = kFrame) { Tick(dt); }
    // A root object in the active scene, created (and woken) at once.
    GameObject& CreateObject(std::string name) { return Scenes().ActiveScene()->CreateObject(std::move(name)); }
    // Asks for the scene and runs the frame that loads it.
    void LoadSceneNow(const std::string& name) {
        Scenes().LoadScene(name);
        Tick(kFrame);
    }

private:
    void InstallTestServices();
    ManualClock* _clock;
    MemoryLogSink* _log = nullptr;
    MemoryPrefsStore* _prefs = nullptr;
};

} // namespace engine
