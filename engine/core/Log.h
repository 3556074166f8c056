#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The game's log. Messages go to every registered sink; with none registered,
// warnings and errors go to stderr so nothing is lost before a runtime exists.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // Bytes that are not UTF-8 reach the sinks as "\xNN".
    static void Write(LogLevel level, std::string_view message);
    static std::string EscapeInvalidUtf8(std::string_view message);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

class StderrLogSink final : public LogSink {
public:
    // With `repeats` false, a warning or information line is printed the first time its text comes and
    // then left to the other sinks (the log file keeps them all), so a terminal that started the game is
    // not flooded by a warning that every round gives. Errors always print.
    explicit StderrLogSink(LogLevel minimum = LogLevel::Info, bool repeats = true)
        : _minimum(minimum), _repeats(repeats) {}
    void Write(LogLevel level, std::string_view message) override;

private:
    LogLevel _minimum;
    bool _repeats;
    std::unordered_set<std::string> _printed;
};

// Keeps every message in memory; registers itself for its lifetime.
class MemoryLogSink final : public LogSink {
public:
    struct Entry {
        LogLevel Level;
        std::string Message;
    };
    MemoryLogSink();
    ~MemoryLogSink() override;
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    void Write(LogLevel level, std::string_view message) override;
    const std::vector<Entry>& Entries() const { return _entries; }
    // True when some message of `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

} // namespace engine
