// holdem: the game in a window. With --screenshot it renders offscreen instead and writes a PNG, so
// it needs no display.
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

#include "app/holdem/ScreenScript.h"
#include "app/holdem/ShowcaseScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/io/FilePrefsStore.h"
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
    const std::filesystem::path assets = exe.parent_path().parent_path() / "share" / "holdem" / "assets";
    if (std::filesystem::is_directory(assets, ec)) setenv("HOLDEM_ASSETS", assets.c_str(), 0);
}

} // namespace

int main(int argc, char** argv) {
    const uint64_t startTicks = SDL_GetTicks64();
    CLI::App cli{"Hold'em Hustle: three hands of Hold'em against the house."};
    std::string screenshot;
    int frames = 60;
    std::string script;
    std::string renderer = "software";
    std::string size = "540x960";
    int benchFrames = 0;
    bool dev = false;
    cli.add_option("--screenshot", screenshot, "Render offscreen (no display needed) and write a PNG to FILE");
    cli.add_option("--frames", frames, "Frames to run before the screenshot (60 per second)")->check(CLI::Range(1, 1000000));
    cli.add_option("--script", script, "Steps to play first: click <caption>, key <name>, frames <n>, scene <name>");
    cli.add_option("--renderer", renderer, "software (the default) or accelerated")
        ->check(CLI::IsMember({"software", "accelerated"}));
    cli.add_option("--size", size, "Window or screenshot size in pixels, WIDTHxHEIGHT (default 540x960)");
    cli.add_option("--bench-frames", benchFrames, "Measure CPU time per drawn frame over N frames, print it, quit")
        ->check(CLI::Range(0, 1000000))
        ->group("");
    cli.add_flag("--dev", dev, "Development run: the extra tools (bot test) are offered");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    int width = 540, height = 960;
    if (!ParseSize(size, width, height)) {
        std::cerr << "holdem: --size wants WIDTHxHEIGHT, for example 540x960\n";
        return 2;
    }
    UseInstalledAssets();
    const bool offscreen = !screenshot.empty();
    if (!offscreen && !Backend::DisplayAvailable()) {
        std::cerr << "holdem: no display to open the window on (DISPLAY is not set).\n"
                     "Take a screenshot instead:  holdem --screenshot menu.png\n";
        return 1;
    }

    holdem::ResetStaticHolders();
    engine::Runtime runtime;
    runtime.AddLogSink(std::make_unique<engine::StderrLogSink>(engine::LogLevel::Warning));
    engine::FilePrefsStore::InstallInDataDirectory(runtime);
    engine::Application::Options appOptions;
    appOptions.DevRun = dev;
    runtime.SetService<engine::Application>(std::make_unique<engine::Application>(appOptions));
    // A screenshot stays silent: no sound device is opened for it.
    std::unique_ptr<engine::AudioDevice> device;
    if (!offscreen) device = std::make_unique<engine::sdl::SdlAudioDevice>();
    runtime.SetService<engine::AudioSystem>(engine::AudioSystem::WithClock(std::move(device), runtime.GetClock()));

    if (const auto data = engine::DataDirectory::Ensure()) {
        holdem::PlatformStandIns::Options standIns;
        standIns.DataDirectory = *data;
        holdem::PlatformStandIns::Install(runtime, standIns);
    }
    holdem::GameTableScene::SharedGameState(runtime).Settings.LoadFromAsset();
    holdem::MainMenuScene::Register(runtime.Scenes());
    holdem::GameTableScene::Register(runtime.Scenes());
    holdem::ShowcaseScene::Register(runtime.Scenes());
    const bool menu = runtime.Scenes().IsRegistered(holdem::MainMenuScene::Name);
    // Without a menu the window opens on the bot test panel of the table scene.
    if (!menu) holdem::CrossSceneData::IsBotTest = true;
    runtime.Scenes().LoadScene(menu ? holdem::MainMenuScene::Name : holdem::GameTableScene::Name);

    Backend backend;
    Backend::Options options;
    options.Width = width;
    options.Height = height;
    options.Offscreen = offscreen;
    options.Renderer = renderer == "accelerated" ? Backend::RendererKind::Accelerated : Backend::RendererKind::Software;
    if (!backend.Open(options)) return 1;

    holdem::ScreenScript steps;
    if (!script.empty()) {
        std::string error;
        if (!steps.Load(script, error)) {
            std::cerr << "holdem: " << error << "\n";
            return 2;
        }
        backend.BeforeFrame = [&] { steps.Advance(runtime, backend); };
    }

    if ((offscreen || benchFrames > 0) && !script.empty()) {
        // The script's own steps first, then the frames asked for.
        int guard = 0;
        while (!steps.Done() && guard++ < 1000000) {
            steps.Advance(runtime, backend);
            backend.Step(runtime, 1.0f / 60.0f);
        }
        backend.BeforeFrame = nullptr;
    }
    if (offscreen) {
        if (!backend.RenderOffscreenPng(runtime, screenshot, frames)) return 1;
        std::printf("%s\n", screenshot.c_str());
        return 0;
    }
    if (benchFrames > 0) {
        runtime.Tick(1.0f / 60.0f);
        const Backend::FrameStats s = backend.MeasureBusyFrames(runtime, benchFrames);
        std::printf("frames %d  cpu per frame: median %.3f ms  p99 %.3f ms  max %.3f ms  rss %ld kB\n", s.Frames,
                    s.MedianMs, s.P99Ms, s.MaxMs, ResidentKb());
        return 0;
    }
    if (const char* report = SDL_getenv("HOLDEM_REPORT_FIRST_FRAME"); report != nullptr && *report == '1') {
        // For the window benchmark: when the first frame was shown.
        bool reported = false;
        backend.BeforeFrame = [&, previous = backend.BeforeFrame] {
            if (previous) previous();
            if (!reported && backend.FramesDrawn() > 0) {
                reported = true;
                timespec ts{};
                clock_gettime(CLOCK_MONOTONIC, &ts);
                const double nowMs = static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
                const double shownAt = nowMs - (static_cast<double>(SDL_GetTicks64()) - backend.FirstFrameTicks());
                std::fprintf(stderr, "first frame at %.3f (monotonic ms), %.1f ms after main\n", shownAt,
                             backend.FirstFrameTicks() - static_cast<double>(startTicks));
            }
        };
    }
    backend.RunLoop(runtime);
    return 0;
}
