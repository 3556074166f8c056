#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Appends every log line to a file (by default "holdem.log" in the data directory); registers itself with
// the log for its lifetime. Lines are flushed as they are written, so a crash keeps the lines before it.
// A file that has grown past RotateBytes is moved to "<file>.1" (replacing the older one) when the sink
// opens, so a game played for years keeps at most two files' worth of log.
class FileLogSink final : public LogSink {
public:
    static constexpr std::uintmax_t RotateBytes = 4u << 20;

    explicit FileLogSink(const std::filesystem::path& file, LogLevel minimum = LogLevel::Info);
    ~FileLogSink() override;

    // "holdem.log" in the data directory; nullopt when there is none.
    static std::optional<std::filesystem::path> DefaultPath();
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    // False when the file could not be opened; the sink then drops what it is given.
    bool IsOpen() const { return _file != nullptr; }
    void Write(LogLevel level, std::string_view message) override;

private:
    std::FILE* _file = nullptr;
    LogLevel _minimum;
};

} // namespace engine
