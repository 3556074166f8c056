#include "engine/io/FileLogSink.h"

#include "engine/core/Clock.h"
#include "engine/io/DataDirectory.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& file, LogLevel minimum) : _minimum(minimum) {
    // Without O_NONBLOCK a FIFO in the log's place would hold the game at its start until someone reads it;
    // only a regular file is taken.
    std::string problem;
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    struct stat info {};
    if (fd < 0) {
        problem = std::strerror(errno);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        _file = ::fdopen(fd, "a");
        if (_file == nullptr) problem = std::strerror(errno);
    }
    if (_file == nullptr) {
        if (fd >= 0) ::close(fd);
        // Registered sinks would not see this one's own failure; say it before joining them.
        Log::Error("Log file " + file.string() + " cannot be opened (" + problem + ")");
        return;
    }
    Log::AddSink(this);
}

std::optional<std::filesystem::path> FileLogSink::DefaultPath() {
    auto directory = DataDirectory::Ensure();
    if (!directory) return std::nullopt;
    return *directory / "holdem.log";
}

FileLogSink::~FileLogSink() {
    if (_file == nullptr) return;
    Log::RemoveSink(this);
    std::fclose(_file);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
    if (_file == nullptr || level < _minimum) return;
    const std::string stamp = UtcText(std::chrono::system_clock::now());
    std::fprintf(_file, "%s [%s] %.*s\n", stamp.c_str(), LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
    std::fflush(_file);
}

} // namespace engine
