#pragma once
#include <cstdint>
#include <string>

namespace holdem {

// Static facade over the analytics service: only tournament matches are reported.
class AnalyticsModel {
public:
    static void Analytics_BeginMatch();
    static void Analytics_EndMatch(int32_t score);
};

} // namespace holdem
