#pragma once
#include <cstdint>

#include "storage/HandResultsCount.h"
#include "storage/UtcDateTime.h"

namespace holdem {

// The running campaign. Its bankroll is the purse of the campaign's table.
class ActiveSideHustleInfo {
public:
    UtcDateTime StartDate = UtcDates::MinDate(); // not stored
    int32_t Bankroll = 0;
    int32_t Bankroll_Peak = 0;
    HandResultsCount HandData;

    // A new campaign starting now with `bankroll`.
    void Reset(int32_t bankroll);

    template <class V>
    void Fields(V& visit) {
        visit("Bankroll", Bankroll);
        visit("Bankroll_Peak", Bankroll_Peak);
        visit("HandData", HandData);
    }
};

} // namespace holdem
