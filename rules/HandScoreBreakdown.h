#pragma once
#include <cstdint>

#include "rules/HandDiscovery.h"
#include "rules/Saturate.h"
#include "rules/StakesModel.h"

namespace holdem {

class DownloadableSettings;

// The result of one player hand against the house. Scores are what each bet
// returns (stake plus winnings, 0 when lost).
class HandScoreBreakdown {
public:
    BestHand BestPlayerHand;
    WinningHand Winner = WinningHand::Player;
    int32_t TripsScore = 0;
    int32_t AnteScore = 0;
    int32_t BlindScore = 0;
    int32_t PlayScore = 0;
    int32_t TotalGain = 0;

    bool PlayerFolds() const { return _playerFolds; }
    void SetPlayerFolds(bool v) { _playerFolds = v; }
    bool IsBestPossibleShowdownHand() const { return _isBestPossibleShowdownHand; }
    void SetIsBestPossibleShowdownHand(bool v) { _isBestPossibleShowdownHand = v; }

    // Stops at the 32-bit range rather than wrapping.
    int32_t TotalReturned() const {
        return SaturateInt32(int64_t{TripsScore} + AnteScore + BlindScore + PlayScore);
    }

    // Scores the hand; BestPlayerHand and Winner must be set. A folded hand (Play 0)
    // loses ante, blind and play whatever the cards; Trips pays on the hand's own rank.
    // Returns the total returned.
    int32_t GetHandResults(bool dealerQualified, const StakesModel& stakes, const DownloadableSettings& settings);
    int32_t BestPossibleHandScore() const;

private:
    bool _playerFolds = false;
    bool _isBestPossibleShowdownHand = false;
};

} // namespace holdem
