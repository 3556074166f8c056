#pragma once
#include <chrono>
#include <string>

namespace engine {

// Wall-clock time in UTC. Timers that must keep running while the app is in
// the background (round timer, match clock) read this rather than frame time.
class Clock {
public:
    virtual ~Clock();
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point UtcNow() const override;
};

// A clock that only moves when told to. The headless runtime advances it by
// each frame's dt, so wall-clock timers and frame-time steps agree in tests.
class ManualClock final : public Clock {
public:
    // Starts at 2025-01-01 00:00:00 UTC unless given another time.
    ManualClock();
    explicit ManualClock(std::chrono::system_clock::time_point start);
    std::chrono::system_clock::time_point UtcNow() const override;
    void Advance(std::chrono::duration<double> by);
    void Set(std::chrono::system_clock::time_point now);

private:
    // Kept as a base plus a fractional offset so many small frame steps do not
    // accumulate rounding to the clock's tick.
    std::chrono::system_clock::time_point _base;
    std::chrono::duration<double> _offset{0};
};

// A UTC time as text, by strftime's format; ISO 8601 by default.
std::string UtcText(std::chrono::system_clock::time_point when, const char* format = "%Y-%m-%dT%H:%M:%SZ");

} // namespace engine
