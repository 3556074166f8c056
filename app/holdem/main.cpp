// holdem: the game in a window. With --screenshot it renders offscreen instead and writes a PNG, and with
// --headless it runs without any window (a script of clicks and checks, or the monkey); neither needs a
// display.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <charconv>

#include "app/holdem/Monkey.h"
#include "app/holdem/ScriptRunner.h"
#include "app/holdem/ShowcaseScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/io/DataDirectoryLock.h"
#include "engine/io/FileLogSink.h"
#include "engine/io/FilePrefsStore.h"
#include "engine/io/ProcessSetup.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "engine/io/DataDirectory.h"
#include "scenes/GameTableScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlatformStandIns.h"
#include "flow/StaticHolders.h"

namespace {

using engine::sdl::Backend;

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920. False means no 'x', a part that is
// no number or does not fit an int, or a size outside 90 to 8192 wide and 160 to 8192 high. The
// outputs may already be overwritten by then, so a caller must not use them after false.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        w = std::stoi(text.substr(0, x));
        h = std::stoi(text.substr(x + 1));
    } catch (const std::exception&) {
        return false;
    }
    return w >= 90 && h >= 160 && w <= 8192 && h <= 8192;
}

long ResidentKb() {
    // Reads this process's resident memory from the Linux proc file system. Where the file or its
    // VmRSS line is missing the result is 0, so the benchmark line still prints. The six
    // characters of "VmRSS:" are cut off, and stol skips the padding and stops before the unit.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// An installed game finds its assets beside its own binary (<prefix>/bin/../share/holdem/assets), so
// it runs wherever the prefix was.
void UseInstalledAssets() {
    const char* set = std::getenv("HOLDEM_ASSETS");
    if (set != nullptr && *set != '\0') return;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    // Two steps up from the binary reach the prefix: /usr/bin/holdem gives /usr, and so
    // /usr/share/holdem/assets. The link is resolved through /proc, so the working directory and
    // the way the game was started play no part.
    const std::filesystem::path assets = exe.parent_path().parent_path() / "share" / "holdem" / "assets";
    if (std::filesystem::is_directory(assets, ec)) setenv("HOLDEM_ASSETS", assets.c_str(), 0);
}

// Runs the script before every frame of a windowed run; a failing line is said once, the window stays.
struct WindowScript {
    // Both pointers are borrowed. The hook is copied into the backend, so the runner and the
    // runtime must outlive the frame loop; main declares them before the backend for that.
    holdem::ScriptRunner* Runner = nullptr;
    engine::Runtime* Runtime = nullptr;
    bool Reported = false;
    void operator()() {
        // The runner is still asked on every later frame after a failure, so without the flag the
        // same message would be printed again each time.
        if (Runner->BeforeFrame(*Runtime) == holdem::ScriptRunner::Status::Failed && !Reported) {
            Reported = true;
            std::cerr << "holdem: script " << Runner->Failure() << "\n";
        }
    }
};

// --data-dir: the directory is the run's data directory for every part of the game (the preference store,
// the stand-ins' files, the log), so it goes into the environment they all read.
bool UseDataDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The test is on the directory itself and not on what create_directories returned, because
    // that call also returns false when the directory already existed. The error code only adds a
    // reason to the message.
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "holdem: --data-dir " << dir << " is not a directory that can be made"
                  << (ec ? ": " + ec.message() : std::string()) << "\n";
        return false;
    }
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    // Made absolute so that a later change of working directory cannot move it: "run1" given in
    // /tmp becomes /tmp/run1. If that fails the path is used as given. The final 1 lets the option
    // win over a value already in the environment.
    setenv("HOLDEM_DATA_DIR", (ec ? std::filesystem::path(dir) : absolute).c_str(), 1);
    return true;
}

} // namespace

// Goes from the command line to one of several ways to run. Options and the script are checked
// first, and a mistake there returns 2 before the data directory is touched. Then come the data
// directory and its lock, the runtime with its log sinks and services, and the first scene. After
// that the headless runs (monkey, plain frames, script) return without creating a backend, and the
// screenshot, the benchmark and the window share one. A run that fails returns 1.
int main(int argc, char** argv) {
    // Taken before anything else, so the first frame report at the end includes parsing, loading
    // and opening the window.
    const uint64_t startTicks = SDL_GetTicks64();
    CLI::App cli{"Hold'em Hustle: three hands of Hold'em against the house."};
    cli.set_version_flag("--version", std::string("holdem ") + engine::Application::Version());
    std::string screenshot;
    int frames = 60;
    std::string script;
    std::string renderer = "software";
    std::string size = "540x960";
    std::string dataDir;
    std::string remoteConfig;
    int benchFrames = 0;
    int64_t monkeyFrames = 0;
    // Optional, so that a seed of 0 given by the user differs from no seed at all.
    std::optional<uint64_t> seed;
    bool dev = false;
    bool headless = false;
    bool noTournament = false;
    cli.add_flag("--headless", headless, "Run without a window (with --script, or for --frames frames)");
    cli.add_option("--script", script,
                   "Play a script of lines: click <label>, click-name <name>, click-path <path>, expect <path> "
                   "<text>, expect-name <name> <text>, expect-purse <n>, log <text>, key <name>, wait <seconds>, "
                   "frames <n>; exit 0 when every line held, 1 at the first that did not");
    cli.add_option("--data-dir", dataDir, "Keep the preferences, records and log in DIR (made when missing)");
    std::string seedText;
    cli.add_option("--seed", seedText, "Seed the deals, so a run is reproducible (0 to 18446744073709551615)");
    cli.add_flag("--dev", dev, "Development run: the extra tools (bot test) are offered");
    cli.add_option("--remote-config", remoteConfig, "Read the remote configuration from FILE")
        ->check(CLI::ExistingFile);
    cli.add_flag("--no-tournament", noTournament,
                 "Run without the tournament platform: the campaign, statistics and game services show");
    cli.add_option("--screenshot", screenshot, "Render offscreen (no display needed) and write a PNG to FILE");
    cli.add_option("--frames", frames, "Frames to run before the screenshot, or headless without a script (60 per second)")
        ->check(CLI::Range(1, 100000000));
    cli.add_option("--renderer", renderer, "software (the default) or accelerated")
        ->check(CLI::IsMember({"software", "accelerated"}));
    cli.add_option("--size", size, "Window or screenshot size in pixels, WIDTHxHEIGHT (default 540x960)");
    // The empty group keeps this option out of the help text. Zero, the default, means no
    // benchmark.
    cli.add_option("--bench-frames", benchFrames, "Measure CPU time per drawn frame over N frames, print it, quit")
        ->check(CLI::Range(0, 1000000))
        ->group("");
    cli.add_option("--monkey", monkeyFrames,
                   "With --headless: click at random on whatever can be clicked for N frames, checking the "
                   "bankroll against the statistics; exit 1 on a fault")
        ->check(CLI::Range(int64_t{1}, int64_t{1'000'000'000}))
        ->group("Development");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version print and end well; a bad option or value is an error of the command line.
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::cerr << "holdem: " << e.what() << "\n(holdem --help lists the options)\n";
        return 2;
    }
    // Counting the option as well catches an empty value, which would otherwise look like no seed.
    // from_chars takes no sign or leading space for an unsigned number and reports one past 64
    // bits; comparing ptr with the end refuses trailing text, so "12a" fails although 12 was read.
    if (!seedText.empty() || cli.count("--seed") > 0) {
        uint64_t value = 0;
        const char* end = seedText.data() + seedText.size();
        const auto [ptr, ec] = std::from_chars(seedText.data(), end, value);
        if (seedText.empty() || ec != std::errc() || ptr != end) {
            std::cerr << "holdem: --seed wants a whole number from 0 to 18446744073709551615, not \"" << seedText
                      << "\"\n";
            return 2;
        }
        seed = value;
    }
    int width = 540, height = 960;
    if (!ParseSize(size, width, height)) {
        std::cerr << "holdem: --size wants WIDTHxHEIGHT, for example 540x960\n";
        return 2;
    }
    if (headless && !screenshot.empty()) {
        std::cerr << "holdem: --headless draws nothing; leave it out to take a --screenshot\n";
        return 2;
    }
    if (monkeyFrames > 0 && (!headless || !script.empty())) {
        std::cerr << "holdem: --monkey runs with --headless and without --script\n";
        return 2;
    }
    // The whole script is read before anything runs: a bad line is found without a half-played game.
    holdem::ScriptRunner runner;
    if (!script.empty()) {
        std::string error;
        if (!runner.Load(script, error)) {
            std::cerr << "holdem: " << error << "\n";
            return 2;
        }
    }
    engine::ProcessSetup::AtStart();
    // This has to come before the lock, the log file and the preferences, since they find their
    // directory through the environment variable set here.
    if (!dataDir.empty() && !UseDataDirectory(dataDir)) return 2;
    // One game per data directory; a second one says who holds it and leaves without writing anything.
    if (!engine::DataDirectoryLock::HoldForThisProcess()) return 1;

    UseInstalledAssets();
    const bool offscreen = !screenshot.empty();
    if (!offscreen && !headless && !Backend::DisplayAvailable()) {
        std::cerr << "holdem: no display to open the window on (DISPLAY is not set).\n"
                     "Take a screenshot instead:  holdem --screenshot menu.png\n"
                     "or run without a window:    holdem --headless --script steps.txt\n";
        return 1;
    }

    holdem::ResetStaticHolders();
    // Headless runs and screenshots go by a clock that moves only with the frames, so they come out the
    // same every time; a window plays in real time.
    std::unique_ptr<engine::Clock> clock;
    if (headless || offscreen) clock = std::make_unique<engine::ManualClock>();
    std::unique_ptr<engine::Random> random;
    // A given seed applies to every kind of run. Without one a headless run uses 0, while a window
    // or a screenshot hands the runtime an empty pointer and leaves the choice to it.
    if (seed) random = std::make_unique<engine::SeededRandom>(*seed);
    else if (headless) random = std::make_unique<engine::SeededRandom>(0);
    engine::Runtime runtime(std::move(clock), std::move(random));
    runtime.AddLogSink(std::make_unique<engine::StderrLogSink>(engine::LogLevel::Warning, /*repeats=*/false));
    if (const auto logFile = engine::FileLogSink::DefaultPath())
        runtime.AddLogSink(std::make_unique<engine::FileLogSink>(*logFile));
    // Log lines are kept in memory only when a script will look at them. The runtime owns the sink
    // and the runner merely borrows it; the cast holds because the object was created as a
    // MemoryLogSink in the same expression. Without a script the runner gets null.
    auto* scriptLog = static_cast<engine::MemoryLogSink*>(
        script.empty() ? nullptr : &runtime.AddLogSink(std::make_unique<engine::MemoryLogSink>()));
    runner.SetLog(scriptLog);
    holdem::Monkey::Counters* monkeyCounters = nullptr;
    if (monkeyFrames > 0) {
        auto sink = std::make_unique<holdem::Monkey::CountingSink>();
        // The address is taken before the sink is moved into the runtime. Moving the unique_ptr
        // leaves the object where it is, so the counters stay readable for as long as the runtime
        // keeps the sink.
        monkeyCounters = &sink->Counts;
        runtime.AddLogSink(std::move(sink));
    }
    engine::FilePrefsStore::InstallInDataDirectory(runtime);
    engine::Application::Options appOptions;
    appOptions.DevRun = dev;
    if (headless || offscreen) {
        // No browser opens from a run nobody watches: the link is logged instead.
        appOptions.Spawn = [](const std::vector<std::string>& args) {
            // The last argument is the one logged, with an empty list giving an empty text.
            // Returning true tells the caller that the opening succeeded.
            engine::Log::Info("Not opened in a run without a window: " + (args.empty() ? std::string() : args.back()));
            return true;
        };
    }
    runtime.SetService<engine::Application>(std::make_unique<engine::Application>(appOptions));
    // A screenshot or a headless run stays silent: no sound device is opened for it.
    std::unique_ptr<engine::AudioDevice> device;
    // The audio system is created even when this stays null, so the service is there in every run,
    // and it follows the runtime's clock, which in silent runs moves only with the frames.
    if (!offscreen && !headless) device = std::make_unique<engine::sdl::SdlAudioDevice>();
    runtime.SetService<engine::AudioSystem>(engine::AudioSystem::WithClock(std::move(device), runtime.GetClock()));

    holdem::PlatformStandIns::Options standIns;
    standIns.TournamentEnabled = !noTournament;
    standIns.RemoteConfigFile = remoteConfig;
    if (const auto data = engine::DataDirectory::Ensure()) standIns.DataDirectory = *data;
    // Without a data directory the stand-ins have nowhere to keep their files: the game runs without them.
    if (!standIns.DataDirectory.empty()) holdem::PlatformStandIns::Install(runtime, standIns);
    else holdem::CrossSceneData::IsTournamentEnabled = !noTournament;
    holdem::GameTableScene::LoadGameParams(runtime);
    holdem::MainMenuScene::Register(runtime.Scenes());
    holdem::GameTableScene::Register(runtime.Scenes());
    holdem::ShowcaseScene::Register(runtime.Scenes());
    // Asked only after all scenes had their chance to register, because the answer selects the
    // first scene. IsBotTest is set before LoadScene so that the table scene can see it while it
    // loads.
    const bool menu = runtime.Scenes().IsRegistered(holdem::MainMenuScene::Name);
    // Without a menu the window opens on the bot test panel of the table scene.
    if (!menu) holdem::CrossSceneData::IsBotTest = true;
    runtime.Scenes().LoadScene(menu ? holdem::MainMenuScene::Name : holdem::GameTableScene::Name);

    constexpr float kFrame = 1.0f / 60.0f;
    if (headless) {
        auto* app = runtime.FindService<engine::Application>();
        if (monkeyFrames > 0) {
            // The monkey falls back to seed 0 just as the runtime's generator does above, so both
            // repeat from run to run. The counters can be dereferenced because they were set under
            // the same condition, monkeyFrames > 0.
            holdem::Monkey monkey(runtime, seed.value_or(0), *monkeyCounters);
            const bool ok = monkey.Run(monkeyFrames);
            std::printf("%s\n", monkey.Summary().c_str());
            return ok ? 0 : 1;
        }
        if (script.empty()) {
            // Each frame advances the game by a sixtieth of a second, so the default of 60 frames
            // is one second of game time.
            runtime.RunFrames(frames, kFrame);
            return 0;
        }
        // A script step comes before each tick, so what it does is seen by the frame that follows.
        // Quitting counts as an error only while the script reports that it is still running. The
        // application service was installed above, which is why it is used without a null test.
        while (runner.BeforeFrame(runtime) == holdem::ScriptRunner::Status::Running) {
            if (app->QuitRequested()) {
                std::cerr << "holdem: script " << script << ": the game quit before the script's end\n";
                return 1;
            }
            runtime.Tick(kFrame);
        }
        if (runner.GetStatus() == holdem::ScriptRunner::Status::Failed) {
            std::cerr << "holdem: script " << script << " " << runner.Failure() << "\n";
            return 1;
        }
        return 0;
    }

    // Declared after the runtime and the runner, so it is destroyed before them.
    Backend backend;
    Backend::Options options;
    options.Width = width;
    options.Height = height;
    options.Offscreen = offscreen;
    options.Renderer = renderer == "accelerated" ? Backend::RendererKind::Accelerated : Backend::RendererKind::Software;
    if (!backend.Open(options)) return 1;

    if (!script.empty()) backend.BeforeFrame = WindowScript{&runner, &runtime};
    // A screenshot or benchmark plays the script to its end here, one step per frame. The hook set
    // just above is removed first; left in place it could advance the runner a second time within
    // the same frame.
    if ((offscreen || benchFrames > 0) && !script.empty()) {
        // The script's own lines first, then the frames asked for.
        backend.BeforeFrame = nullptr;
        while (runner.BeforeFrame(runtime) == holdem::ScriptRunner::Status::Running) backend.Step(runtime, kFrame);
        if (runner.GetStatus() == holdem::ScriptRunner::Status::Failed) {
            std::cerr << "holdem: script " << script << " " << runner.Failure() << "\n";
            return 1;
        }
    }
    if (offscreen) {
        // The path goes to standard output only once the picture was written, so a calling program
        // can take that line as the result.
        if (!backend.RenderOffscreenPng(runtime, screenshot, frames)) return 1;
        std::printf("%s\n", screenshot.c_str());
        return 0;
    }
    if (benchFrames > 0) {
        // One update runs ahead of the measurement, so the work of the very first one is not
        // counted in the figures.
        runtime.Tick(1.0f / 60.0f);
        const Backend::FrameStats s = backend.MeasureBusyFrames(runtime, benchFrames);
        std::printf("frames %d  cpu per frame: median %.3f ms  p99 %.3f ms  max %.3f ms  rss %ld kB\n", s.Frames,
                    s.MedianMs, s.P99Ms, s.MaxMs, ResidentKb());
        return 0;
    }
    if (const char* report = SDL_getenv("HOLDEM_REPORT_FIRST_FRAME"); report != nullptr && *report == '1') {
        // For the window benchmark: when the first frame was shown.
        bool reported = false;
        // Assigning here replaces the hook that plays the script, so the old one is copied into
        // the lambda and called first. It is empty when no script was given, hence the test.
        backend.BeforeFrame = [&, previous = backend.BeforeFrame] {
            if (previous) previous();
            // The hook runs ahead of a frame, so the first drawn frame is noticed only before the
            // next one. The time has to be worked out backwards for that reason.
            if (!reported && backend.FramesDrawn() > 0) {
                reported = true;
                timespec ts{};
                clock_gettime(CLOCK_MONOTONIC, &ts);
                const double nowMs = static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
                // Carries a moment on SDL's clock over to the monotonic one by its age. With 50000
                // ms now, SDL ticks at 420 and the first frame at 400, the frame is 20 ms old and
                // was shown at 49980; had main started at tick 5, it came 395 ms after main.
                const double shownAt = nowMs - (static_cast<double>(SDL_GetTicks64()) - backend.FirstFrameTicks());
                std::fprintf(stderr, "first frame at %.3f (monotonic ms), %.1f ms after main\n", shownAt,
                             backend.FirstFrameTicks() - static_cast<double>(startTicks));
            }
        };
    }
    backend.RunLoop(runtime);
    return 0;
}
