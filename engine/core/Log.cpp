/*
 * Passes log messages to the registered sinks after making sure the text is valid UTF-8.
 * Log::Write scans the message, escapes it only if needed, then calls each sink in order of
 * registration, or falls back to stderr when there is none. The sink list holds plain pointers, so
 * a sink must be removed before it is destroyed; MemoryLogSink does this itself.
 */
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
// A local static is built on first use, so sinks can register even while other static objects are
// being set up.
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

// Length of the well-formed UTF-8 sequence at `text[i]` (shortest form, no surrogates, at most U+10FFFF);
// 0 when the bytes there are not one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2. E0 and F0 raise
    // the lower bound to shut out overlong forms, ED lowers the upper one to exclude surrogates,
    // and F4 lowers it to stop at U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c == 0xE0) length = 3, low = 0xA0;
    else if (c == 0xED) length = 3, high = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) length = 3;
    else if (c == 0xF0) length = 4, low = 0x90;
    else if (c == 0xF4) length = 4, high = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) length = 4;
    else return 0;
    // This must come before the bytes after the lead are read; a sequence cut off by the end of
    // the text counts as invalid.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}
} // namespace

std::string Log::EscapeInvalidUtf8(std::string_view message) {
    std::string result;
    result.reserve(message.size());
    for (std::size_t i = 0; i < message.size();) {
        const std::size_t length = Utf8SequenceAt(message, i);
        if (length > 0) {
            result.append(message.substr(i, length));
            i += length;
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        // Only one byte is escaped before scanning resumes, so valid text after it is kept. A
        // stray byte E9 splits into 14 and 9 and becomes the four characters \xE9.
        const auto c = static_cast<unsigned char>(message[i++]);
        result += "\\x";
        result += kHex[c >> 4];
        result += kHex[c & 0xF];
    }
    return result;
}

void Log::Write(LogLevel level, std::string_view raw) {
    // Messages quote file names and file contents; raw bytes that are not UTF-8 would make the log file
    // itself unreadable as text.
    bool valid = true;
    for (std::size_t i = 0; i < raw.size() && valid;) {
        const std::size_t length = Utf8SequenceAt(raw, i);
        // A length of 0 leaves i where it is, so the loop relies on valid to end.
        valid = length > 0;
        i += length;
    }
    // Needs a name that lasts for the whole call, because message may point into it.
    const std::string escaped = valid ? std::string() : EscapeInvalidUtf8(raw);
    const std::string_view message = valid ? raw : std::string_view(escaped);
    auto& sinks = Sinks();
    // With no sink registered, warnings and errors still reach stderr while info messages are
    // dropped.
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
    // Adding a sink twice has no effect, so it gets each message once.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    if (level < _minimum) return;
    // With repeats off, a text below Error is printed only the first time. Once 4096 texts are
    // remembered, further ones below Error are not printed, even new ones; errors skip this check.
    if (!_repeats && level < LogLevel::Error) {
        // Bounded, so a stream of distinct texts cannot grow it without end.
        if (_printed.size() >= 4096 || !_printed.emplace(message).second) return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

MemoryLogSink::MemoryLogSink() { Log::AddSink(this); }
MemoryLogSink::~MemoryLogSink() { Log::RemoveSink(this); }

void MemoryLogSink::Write(LogLevel level, std::string_view message) {
    _entries.push_back({level, std::string(message)});
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
    // Level and text must match in the same entry; an empty text matches any entry of that level.
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.Level == level && e.Message.find(text) != std::string::npos;
    });
}

int MemoryLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const Entry& e) { return e.Level == level; }));
}

} // namespace engine
