#include "rules/HandScoreBreakdown.h"

#include "rules/DownloadableSettings.h"

namespace holdem {

int32_t HandScoreBreakdown::GetHandResults(bool dealerQualified, const StakesModel& stakes,
                                           const DownloadableSettings& settings) {
    const HandRank rank = BestPlayerHand.BestHandRank;
    _playerFolds = stakes.Play == 0;

    if (_playerFolds) {
        AnteScore = BlindScore = PlayScore = 0;
        Winner = WinningHand::House;
    } else {
        switch (Winner) {
        case WinningHand::Player:
            // The ante only wins against a qualified dealer; otherwise it comes back.
            AnteScore = dealerQualified ? 2 * stakes.Ante : stakes.Ante;
            BlindScore = stakes.Ante + stakes.Ante * settings.AntePaytable.GetOdds(rank);
            PlayScore = 2 * stakes.Play;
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

    const int32_t tripsOdds = settings.TripsPaytable.GetOdds(rank);
    TripsScore = tripsOdds != 0 ? stakes.Trips + tripsOdds * stakes.Trips : 0;

    const int32_t returned = AnteScore + TripsScore + BlindScore + PlayScore;
    TotalGain = returned - stakes.Trips - stakes.Play - 2 * stakes.Ante;
    return returned;
}

int32_t HandScoreBreakdown::BestPossibleHandScore() const {
    return _isBestPossibleShowdownHand ? TripsScore + 100 : 0;
}

} // namespace holdem
