/*
 * Gives UTC time from the system or from a base and offset moved by hand, and formats such times
 * as text.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

Clock::~Clock() = default;

std::chrono::system_clock::time_point SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

ManualClock::ManualClock()
    : ManualClock(std::chrono::sys_days{std::chrono::year{2025} / std::chrono::January / 1}) {}

ManualClock::ManualClock(std::chrono::system_clock::time_point start) : _base(start) {}

std::chrono::system_clock::time_point ManualClock::UtcNow() const {
    return _base + std::chrono::round<std::chrono::system_clock::duration>(_offset);
}

void ManualClock::Advance(std::chrono::duration<double> by) { _offset += by; }

void ManualClock::Set(std::chrono::system_clock::time_point now) {
    _base = now;
    // The offset must return to zero, or time advanced earlier would be added to the new base.
    _offset = std::chrono::duration<double>{0};
}

std::string UtcText(std::chrono::system_clock::time_point when, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    const size_t length = std::strftime(buffer, sizeof buffer, format, &utc);
    // strftime returns 0 when the text and its terminator do not fit in the buffer, so the result
    // is then an empty string.
    return std::string(buffer, length);
}

} // namespace engine
