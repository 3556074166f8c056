#include "engine/io/DataDirectoryLock.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<pid_t> ReadPid(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(text, text + got, pid);
    if (ec != std::errc() || pid <= 0 || (end != text + got && *end != '\n')) return std::nullopt;
    return pid;
}

} // namespace

DataDirectoryLock::DataDirectoryLock(const fs::path& directory) : _file(directory / kFileName) {
    // O_NOFOLLOW and the regular-file check keep a planted link or FIFO from redirecting the pid we write.
    _fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (_fd < 0) {
        _message = "cannot open the lock file " + _file.string() + " (" + std::strerror(errno) + ")";
        return;
    }
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        _message = "the lock file " + _file.string() + " is not a regular file";
        ::close(_fd);
        _fd = -1;
        return;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EWOULDBLOCK) {
            _outcome = Outcome::InUse;
            _holder = ReadPid(_fd);
            _message = "the data directory " + directory.string() + " is in use by another game (" +
                       (_holder ? "process " + std::to_string(*_holder) : std::string("a process that is starting")) +
                       "); close that one first";
        } else {
            _message = "cannot lock " + _file.string() + " (" + std::strerror(e) + ")";
        }
        ::close(_fd);
        _fd = -1;
        return;
    }
    _outcome = Outcome::Held;
    // Names the holder for a second instance; the lock itself is the flock, not this text.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(_fd, 0) != 0 || ::pwrite(_fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::Warning("Data directory lock: could not write the pid to " + _file.string());
}

DataDirectoryLock::~DataDirectoryLock() {
    // The file stays: removing it would let a newcomer lock a fresh file while an older process still holds
    // the unlinked one.
    if (_fd >= 0) ::close(_fd);
}

bool DataDirectoryLock::HoldForThisProcess(const DataDirectory::Environment& env) {
    static std::unique_ptr<DataDirectoryLock> held;
    if (held) return true;
    const auto directory = DataDirectory::Ensure(env);
    if (!directory) return true; // logged; the game runs on memory only and shares nothing
    auto lock = std::make_unique<DataDirectoryLock>(*directory);
    switch (lock->Result()) {
    case Outcome::Held: held = std::move(lock); return true;
    case Outcome::InUse: std::fprintf(stderr, "holdem: %s\n", lock->Message().c_str()); return false;
    case Outcome::Failed:
        Log::Warning("Data directory lock: " + lock->Message() + "; a second game on this directory would not be noticed");
        return true;
    }
    return true;
}

bool DataDirectoryLock::HoldForThisProcess() {
    return HoldForThisProcess([](const char* name) -> const char* { return std::getenv(name); });
}

} // namespace engine
