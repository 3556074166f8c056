#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

#include "engine/io/DataDirectory.h"

namespace engine {

// One game per data directory: two processes saving into the same files would undo each other's saves. The
// game and every tool that writes the data directory hold this lock (an flock on "holdem.lock" in it, which
// also names the holder's pid) for as long as they run; the kernel lets go of it when the process ends,
// however it ends.
//
// An app takes it first thing in main():
//
//     if (!engine::DataDirectoryLock::HoldForThisProcess()) return 1;
class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "holdem.lock";

    enum class Outcome {
        Held,     // this object holds the lock
        InUse,    // another process holds it (HolderPid() names it when it could be read)
        Failed,   // the lock file cannot be opened or locked (a read-only directory, say)
    };

    // Tries to take the lock on `directory`, without waiting.
    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    Outcome Result() const { return _outcome; }
    bool IsHeld() const { return _outcome == Outcome::Held; }
    std::optional<pid_t> HolderPid() const { return _holder; }
    // Why the lock is not held, for the player; empty when it is.
    const std::string& Message() const { return _message; }
    const std::filesystem::path& LockFile() const { return _file; }

    // Takes the lock on the game's data directory for the rest of the process. False, with the reason
    // printed to standard error, when another process holds it: the caller must then exit without writing
    // anything. True too when there is no data directory at all or the lock cannot be made (the game then
    // has nothing to share; the problem is logged). Calling it again keeps the lock and returns true.
    static bool HoldForThisProcess(const DataDirectory::Environment& env);
    static bool HoldForThisProcess();

private:
    std::filesystem::path _file;
    int _fd = -1;
    Outcome _outcome = Outcome::Failed;
    std::optional<pid_t> _holder;
    std::string _message;
};

} // namespace engine
