#include "rules/HandScoreBreakdown.h"

#include "rules/DownloadableSettings.h"
#include "rules/Saturate.h"

namespace holdem {

int32_t HandScoreBreakdown::GetHandResults(bool dealerQualified, const StakesModel& stakes,
                                           const DownloadableSettings& settings) {
    const HandRank rank = BestPlayerHand.BestHandRank;
    _playerFolds = stakes.Play == 0;

    // Stakes up to a whole bankroll times odds up to a thousand pass 32 bits:
    // every product is taken in 64 bits and each score stops at the range's end.
    const int64_t ante = stakes.Ante;
    const int64_t play = stakes.Play;
    const int64_t trips = stakes.Trips;
    if (_playerFolds) {
        AnteScore = BlindScore = PlayScore = 0;
        Winner = WinningHand::House;
    } else {
        switch (Winner) {
        case WinningHand::Player:
            // The ante only wins against a qualified dealer; otherwise it comes back.
            AnteScore = SaturateInt32(dealerQualified ? 2 * ante : ante);
            BlindScore = SaturateInt32(ante + ante * settings.AntePaytable.GetOdds(rank));
            PlayScore = SaturateInt32(2 * play);
            break;
        case WinningHand::Push:
            AnteScore = stakes.Ante;
            BlindScore = stakes.Ante;
            PlayScore = stakes.Play;
            break;
        case WinningHand::House:
        default:
            AnteScore = dealerQualified ? 0 : stakes.Ante;
            BlindScore = 0;
            PlayScore = 0;
            break;
        }
    }

    const int64_t tripsOdds = settings.TripsPaytable.GetOdds(rank);
    TripsScore = tripsOdds != 0 ? SaturateInt32(trips + tripsOdds * trips) : 0;

    const int32_t returned = TotalReturned();
    TotalGain = SaturateInt32(int64_t{returned} - trips - play - 2 * ante);
    return returned;
}

int32_t HandScoreBreakdown::BestPossibleHandScore() const {
    return _isBestPossibleShowdownHand ? SaturateInt32(int64_t{TripsScore} + 100) : 0;
}

} // namespace holdem
