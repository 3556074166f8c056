#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

namespace {
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& sinks = Sinks();
    if (sinks.empty()) {
        if (level != LogLevel::Info)
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                         message.data());
        return;
    }
    // A sink may remove itself while writing; walk a copy.
    const auto snapshot = sinks;
    for (LogSink* sink : snapshot) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
    auto& sinks = Sinks();
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    if (level < _minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

MemoryLogSink::MemoryLogSink() { Log::AddSink(this); }
MemoryLogSink::~MemoryLogSink() { Log::RemoveSink(this); }

void MemoryLogSink::Write(LogLevel level, std::string_view message) {
    _entries.push_back({level, std::string(message)});
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.Level == level && e.Message.find(text) != std::string::npos;
    });
}

int MemoryLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const Entry& e) { return e.Level == level; }));
}

} // namespace engine
