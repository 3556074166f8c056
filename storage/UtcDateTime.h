#pragma once
#include <chrono>

namespace holdem {

// The dates the statistics keep in memory (never stored). Microseconds on the
// system clock reach back to year 1, which the statistics use as "never": the
// nanosecond system time point cannot.
using UtcDateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

class UtcDates {
public:
    // 0001-01-01 00:00:00 UTC: a day-of-year of 1.
    static constexpr UtcDateTime MinDate() {
        using namespace std::chrono;
        return time_point_cast<microseconds>(sys_days{year{1} / January / 1});
    }
    // The current runtime's clock (a ManualClock in tests); the system clock when no runtime runs.
    static UtcDateTime Now();
    // 1 for the first of January.
    static int DayOfYear(UtcDateTime when);
};

} // namespace holdem
