/*
 * Assembles the test runtime from a manual clock, a random source, a captured log and in-memory
 * services, keeping typed pointers to those that tests inspect.
 */
#include "tests/support/TestRuntime.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

TestRuntime::TestRuntime(uint64_t seed) : TestRuntime(std::make_unique<SeededRandom>(seed)) {}

TestRuntime::TestRuntime(std::unique_ptr<Random> random)
    : Runtime(std::make_unique<ManualClock>(), std::move(random)),
      _clock(static_cast<ManualClock*>(&GetClock())) {
    _log = static_cast<MemoryLogSink*>(&AddLogSink(std::make_unique<MemoryLogSink>()));
    InstallTestServices();
}

void TestRuntime::InstallTestServices() {
    // Test stand-ins for the runtime's services go here, one SetService each
    // (memory prefs store, null audio system, ...), so every test gets them.
    auto prefs = std::make_unique<MemoryPrefsStore>();
    // Taken before the move, which leaves prefs empty.
    _prefs = prefs.get();
    SetService<PrefsStore>(std::move(prefs));
    SetService<AudioSystem>(AudioSystem::Headless(GetClock()));
}

NullAudioDevice& TestRuntime::NullAudio() {
    // The cast holds only while the installed audio system has a null device.
    return static_cast<NullAudioDevice&>(Service<AudioSystem>().Device());
}

void TestRuntime::RunSeconds(double seconds, float dt) {
    // Written as negations so that NaN is turned away too.
    if (!(dt > 0) || !(seconds > 0)) return;
    const double frames = seconds / dt;
    const double nearest = std::round(frames);
    // At 60 frames a second, 0.1 s comes out a hair off 6 and runs 6 frames, while 0.46 s is about
    // 27.6 and runs 28.
    const int n = static_cast<int>(std::abs(frames - nearest) < 1e-4 ? nearest : std::ceil(frames));
    RunFrames(n, dt);
}

} // namespace engine
