#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the application around it: version, platform, whether this is a development run,
// opening a link in the user's browser, and quitting.
class Application {
public:
    // Starts a program with the given argument vector (argv[0] is the program, looked up on PATH).
    // True when it started. Tests put in a fake so no browser opens.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    struct Options {
        bool DevRun = false; // --dev: the development build's extra tools (the bot test harness)
        Spawner Spawn;       // empty: posix_spawnp, no shell
    };

    Application();
    explicit Application(Options options);

    // The version this build was made with, "1.0.0" for example.
    static const char* Version();
    // "Linux" on this build's platform.
    static const char* Platform();

    bool IsDevRun() const { return _devRun; }

    // Opens `url` with xdg-open, the url one argument of its own. Only http and https links with a host are
    // opened; anything else (file:, javascript:, text with spaces or control characters) is refused with a
    // warning. True when the opener started.
    bool OpenLink(std::string_view url);
    // The check OpenLink makes.
    static bool IsOpenableLink(std::string_view url);

    // Asks the frame loop to stop after the current frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Starts argv with posix_spawnp; the child is reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    bool _devRun = false;
    Spawner _spawn;
    bool _quitRequested = false;
};

} // namespace engine
