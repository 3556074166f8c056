#pragma once
#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

// Where the game keeps what it writes (preferences, log): $HOLDEM_DATA_DIR, else $XDG_DATA_HOME/holdem,
// else ~/.local/share/holdem.
class DataDirectory {
public:
    // Reads an environment variable; null when unset.
    using Environment = std::function<const char*(const char* name)>;

    // The directory the environment names, without touching the disk. Empty and relative values of the XDG
    // and home variables are ignored, as the XDG rules ask; HOLDEM_DATA_DIR is taken as given (a relative
    // one is relative to the working directory). Falls back to the password database for the home
    // directory; nullopt when even that has none.
    static std::optional<std::filesystem::path> Resolve(const Environment& env);
    static std::optional<std::filesystem::path> Resolve();

    // Resolves the directory and creates it when missing. nullopt, with the error logged, when neither works.
    static std::optional<std::filesystem::path> Ensure(const Environment& env);
    static std::optional<std::filesystem::path> Ensure();
};

} // namespace engine
