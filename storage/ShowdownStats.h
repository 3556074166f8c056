/*
 * Adds match counts and best scores to the common statistics and shows the stored ones to a
 * visitor by name.
 */
#pragma once
#include <cstdint>

#include "storage/CommonStats.h"

namespace holdem {

class ShowdownStats : public CommonStats {
public:
    int64_t MatchesPlayed = 0;
    int64_t BestPossibleHandCount = 0;
    int64_t BestMatchScore_Daily = 0;
    int64_t BestMatchScore_AllTime = 0;
    UtcDateTime BestMatchScore_AllTime_Date = UtcDates::MinDate(); // not stored
    // Day marker of the daily best score; not stored.
    UtcDateTime LastMatchPlayed = UtcDates::MinDate();

    template <class V>
    void Fields(V& visit) {
        // Base fields come before the four below. Members are passed non-const, so one list can
        // serve a visitor that reads or one that fills them.
        CommonStats::Fields(visit);
        visit("MatchesPlayed", MatchesPlayed);
        visit("BestPossibleHandCount", BestPossibleHandCount);
        visit("BestMatchScore_Daily", BestMatchScore_Daily);
        visit("BestMatchScore_AllTime", BestMatchScore_AllTime);
    }
};

} // namespace holdem
