/*
 * Starts a campaign with peak equal to bankroll and counts zeroed.
 */
#include "storage/ActiveSideHustleInfo.h"

namespace holdem {

void ActiveSideHustleInfo::Reset(int32_t bankroll) {
    StartDate = UtcDates::Now();
    Bankroll = Bankroll_Peak = bankroll;
    HandData.Clear();
}

} // namespace holdem
