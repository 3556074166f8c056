#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "rules/HandDiscovery.h"
#include "storage/HandResultsCount.h"
#include "storage/UtcDateTime.h"

namespace holdem {

// Lifetime statistics kept for each game mode. Best hands and dates live in
// memory only: after a restart they begin again from none and the minimum date.
class CommonStats {
public:
    static constexpr std::size_t kNumHandRanks = 10;

    std::optional<BestHand> BestHand_Daily;
    std::optional<BestHand> BestHand_AllTime;
    // Largest sum of a hand's four bet scores.
    int32_t BiggestWin = 0;
    std::optional<BestHand> BestHand_BiggestWin;
    UtcDateTime BiggestWin_Date = UtcDates::MinDate();
    int32_t BiggestGain = 0;
    std::optional<BestHand> BestHand_BiggestGain;
    UtcDateTime BiggestGain_Date = UtcDates::MinDate();
    // Day marker of the daily best hand.
    UtcDateTime LastPlayed = UtcDates::MinDate();
    HandResultsCount HandData;
    int64_t TotalRisked = 0;
    int64_t TotalReturned = 0;
    // Staked hands per HandRank, indexed by the rank's value.
    std::array<int32_t, kNumHandRanks> NumHandTypes{};

    template <class V>
    void Fields(V& visit) {
        visit("BiggestWin", BiggestWin);
        visit("BiggestGain", BiggestGain);
        visit("HandData", HandData);
        visit("TotalRisked", TotalRisked);
        visit("TotalReturned", TotalReturned);
        visit("NumHandTypes", NumHandTypes);
    }
};

} // namespace holdem
