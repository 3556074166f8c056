#include "engine/io/FileLogSink.h"

#include "engine/io/DataDirectory.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& file, LogLevel minimum) : _minimum(minimum) {
    _file = std::fopen(file.c_str(), "ae"); // append, close on exec
    if (_file == nullptr) {
        // Registered sinks would not see this one's own failure; say it before joining them.
        Log::Error("Log file " + file.string() + " cannot be opened (" + std::strerror(errno) + ")");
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
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(_file, "%s [%s] %.*s\n", stamp, LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
    std::fflush(_file);
}

} // namespace engine
