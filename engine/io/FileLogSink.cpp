#include "engine/io/FileLogSink.h"

#include "engine/core/Clock.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/OutsideFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include <unistd.h>

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& file, LogLevel minimum) : _minimum(minimum) {
    // A FIFO in the log's place would hold the game at its start until someone reads it; only a regular
    // file is taken.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    if (!error && std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, error) > RotateBytes &&
        !error) {
        auto older = file;
        older += ".1";
        std::filesystem::rename(file, older, error);
        if (error) Log::Warning("Log file " + file.string() + " could not be rotated (" + error.message() + ")");
    }
    std::string problem;
    const int fd = OutsideFile::OpenForAppend(file, problem);
    if (fd >= 0) {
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
