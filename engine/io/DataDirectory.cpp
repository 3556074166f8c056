/*
 * Picks one folder for the game's own files from environment variables and the password database,
 * and creates it on request. Resolve makes the choice; Ensure calls it and then makes the folder.
 * The overloads without a parameter read the real environment.
 */
#include "engine/io/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
const char* SystemEnvironment(const char* name) { return std::getenv(name); }

// Null, empty and relative values give nullopt, which lets Resolve fall through to its next
// source.
std::optional<fs::path> AbsoluteFrom(const char* value) {
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<fs::path> HomeFromPasswordDatabase() {
    // The entry sits in storage that later calls may overwrite; AbsoluteFrom copies pw_dir into a
    // path of its own.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr) return std::nullopt;
    return AbsoluteFrom(entry->pw_dir);
}
} // namespace

std::optional<fs::path> DataDirectory::Resolve(const Environment& env) {
    if (const char* own = env("HOLDEM_DATA_DIR"); own != nullptr && *own != '\0') return fs::path(own);
    if (auto xdg = AbsoluteFrom(env("XDG_DATA_HOME"))) return *xdg / "holdem";
    auto home = AbsoluteFrom(env("HOME"));
    if (!home) home = HomeFromPasswordDatabase();
    if (!home) return std::nullopt;
    return *home / ".local" / "share" / "holdem";
}

std::optional<fs::path> DataDirectory::Resolve() { return Resolve(SystemEnvironment); }

std::optional<fs::path> DataDirectory::Ensure(const Environment& env) {
    auto directory = Resolve(env);
    if (!directory) {
        Log::Error("Data directory: no HOLDEM_DATA_DIR, XDG_DATA_HOME or home directory to put it in");
        return std::nullopt;
    }
    std::error_code ec;
    // A folder that already exists is no error. The is_directory test reuses ec, so the message
    // carries the reason of whichever call failed.
    fs::create_directories(*directory, ec);
    if (ec || !fs::is_directory(*directory, ec)) {
        Log::Error("Data directory: cannot create " + directory->string() + " (" +
                   (ec ? ec.message() : std::string("not a directory")) + ")");
        return std::nullopt;
    }
    return directory;
}

std::optional<fs::path> DataDirectory::Ensure() { return Ensure(SystemEnvironment); }

} // namespace engine
