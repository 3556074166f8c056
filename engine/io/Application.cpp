#include "engine/io/Application.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "BuildInfo.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

Application::Application() : Application(Options{}) {}

Application::Application(Options options) : _devRun(options.DevRun), _spawn(std::move(options.Spawn)) {
    if (!_spawn) _spawn = SpawnDetached;
}

const char* Application::Version() { return HOLDEM_VERSION; }

const char* Application::Platform() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unix";
#endif
}

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
} // namespace

bool Application::IsOpenableLink(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // Links are printable ASCII; whitespace and control characters have no place in one and only serve to
    // confuse whatever reads it next.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

bool Application::OpenLink(std::string_view url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("OpenLink refused a link that is not http or https: " + std::string(url.substr(0, 200)));
        return false;
    }
    if (!_spawn({"xdg-open", std::string(url)})) {
        Log::Warning("OpenLink could not start xdg-open");
        return false;
    }
    return true;
}

bool Application::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int result = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (result != 0) {
        Log::Warning(std::string("posix_spawnp ") + argv[0] + " failed: " + std::strerror(result));
        return false;
    }
    // The opener hands the link on and exits; reap it so no zombie is left behind.
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the opener is left for the system to reap when the game exits.
    }
    return true;
}

} // namespace engine
