/*
 * Reads the current time, cut down to whole microseconds, and counts a date's day within its year.
 */
#include "storage/UtcDateTime.h"

#include "engine/core/Runtime.h"

namespace holdem {

using namespace std::chrono;

UtcDateTime UtcDates::Now() {
    auto* runtime = engine::Runtime::Current();
    const system_clock::time_point now = runtime ? runtime->GetClock().UtcNow() : system_clock::now();
    return floor<microseconds>(now);
}

int UtcDates::DayOfYear(UtcDateTime when) {
    const sys_days day = floor<days>(when);
    const year_month_day ymd{day};
    // 1 February lies 31 days after 1 January, so it gives 32.
    return static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
}

} // namespace holdem
