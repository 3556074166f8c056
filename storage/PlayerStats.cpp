/*
 * Turns finished rounds and matches into lifetime counters, best values and campaign figures, and
 * reports progress as those change. A round picks the current mode's statistics, runs each staked
 * hand through the per-hand steps in a fixed order, adds the round's totals and saves once at the
 * end. Reports go to the game services first and then to the record's own signals. Both update
 * paths load the stored record first if that has not happened yet, because their closing save
 * replaces the whole stored text.
 */
#include "storage/PlayerStats.h"

#include <algorithm>
#include <cstddef>

#include "flow/CrossSceneData.h"
#include "rules/HandScoreBreakdown.h"
#include "rules/RoundData.h"
#include "rules/StakesModel.h"
#include "storage/Saturate.h"

namespace holdem {

void PlayerStats::LoadStats(const std::string& playerId) {
    if (!playerId.empty()) _playerId = playerId;
    LoadSelf(GetFullPrefName());
    // Set even when nothing was stored, so the update methods do not load again over values
    // counted since.
    IsLoaded = true;
}

void PlayerStats::SaveStats() const { Save(GetFullPrefName()); }

// Load, save and reset all build their key here, so they meet at the same entry. With the starting
// id the key ends in "_Default".
std::string PlayerStats::GetFullPrefName() const { return std::string(PREF_NAME) + "_" + _playerId; }

void PlayerStats::ResetStats(const std::string& playerId) {
    if (!playerId.empty()) _playerId = playerId;
    ClearSavedData(GetFullPrefName());
}

void PlayerStats::StartNewSideHustle(int32_t bankroll) {
    Saturate::Increment(SideHustleData.NumCampaigns);
    ActiveSideHustle.Reset(bankroll);
    SaveStats();
}

CommonStats& PlayerStats::ActiveStats() {
    if (CrossSceneData::IsShowdown()) return ShowdownData;
    // Any mode other than Showdown is counted here.
    return SideHustleData;
}

void PlayerStats::ReportAchievement(Achieve key, int64_t value) {
    SocialCtrl::AchievementProgress(key, value);
    AchievementReported.Invoke(key, value);
}

void PlayerStats::ReportLeaderboard(Leaderboard board, int64_t score) {
    SocialCtrl::LeaderboardScore(board, score);
    LeaderboardReported.Invoke(board, score);
}

void PlayerStats::UpdateRoundStats(const RoundData& round) {
    if (!IsLoaded) LoadStats();
    CommonStats& active = ActiveStats();

    // Only the day within the year is compared: the same date a year later counts as the same day.
    const UtcDateTime now = UtcDates::Now();
    if (UtcDates::DayOfYear(now) != UtcDates::DayOfYear(active.LastPlayed)) {
        active.LastPlayed = now;
        // Cleared before the hands are counted, so the first staked hand of the new day becomes
        // the daily best whatever its rank.
        active.BestHand_Daily.reset();
    }

    // The shorter list sets the limit, which keeps the index valid in both.
    const std::size_t hands = std::min(round.HandScores.size(), round.HandStakes.size());
    for (std::size_t i = 0; i < hands; ++i) {
        const HandScoreBreakdown& handScore = round.HandScores[i];
        const StakesModel& stakes = round.HandStakes[i];
        if (stakes.TotalStakes() == 0) continue; // a hand never funded is not a hand played
        // Must run before HandStats_SideHustle, which reports the lifetime win count that this
        // step updates.
        HandStats(active, handScore, stakes);
        BestHands(active, handScore);
        HandStats_SideHustle(handScore, round, stakes);
        BestPossibleHandStats(round, handScore);
    }

    Saturate::Add(active.TotalRisked, round.Staked());
    Saturate::Add(active.TotalReturned, round.Returned());

    // Sent once per round, after the loop, so the campaign count already includes all of this
    // round's staked hands.
    if (CrossSceneData::IsSideHustle()) {
        ReportLeaderboard(Leaderboard::NumHandsPlayed, ActiveSideHustle.HandData.NumHands);
        ReportAchievement(Achieve::SideHustle_HandsPlayed_ActiveHustle, ActiveSideHustle.HandData.NumHands);
    }
    SaveStats();
}

void PlayerStats::HandStats(CommonStats& activeStats, const HandScoreBreakdown& handScore, const StakesModel&) {
    const HandRank rank = handScore.BestPlayerHand.BestHandRank;
    const auto index = static_cast<std::size_t>(rank);
    // A rank outside the array is neither counted nor reported, but the hand's result is still
    // recorded below.
    if (index < activeStats.NumHandTypes.size()) {
        Saturate::Increment(activeStats.NumHandTypes[index]);
        const int32_t count = activeStats.NumHandTypes[index];
        HandTypeAchievements(rank, count);
    }
    activeStats.HandData.RecordResults(handScore);
}

// Sends the same count to both achievements of the rank: a third flush in the current mode reports
// 3 to Flush_First and to Flush_Incremental. A rank with no row in the table reports nothing.
void PlayerStats::HandTypeAchievements(HandRank rank, int64_t value) {
    struct Pair {
        HandRank Rank;
        Achieve First;
        Achieve Incremental;
    };
    static constexpr Pair kTable[] = {
        {HandRank::Trip, Achieve::Trip_First, Achieve::Trip_Incremental},
        {HandRank::Straight, Achieve::Straight_First, Achieve::Straight_Incremental},
        {HandRank::Flush, Achieve::Flush_First, Achieve::Flush_Incremental},
        {HandRank::FullHouse, Achieve::FullHouse_First, Achieve::FullHouse_Incremental},
        {HandRank::Quad, Achieve::Quad_First, Achieve::Quad_Incremental},
        {HandRank::StraightFlush, Achieve::StraightFlush_First, Achieve::StraightFlush_Incremental},
        {HandRank::RoyalFlush, Achieve::RoyalFlush_First, Achieve::RoyalFlush_Incremental},
    };
    for (const Pair& entry : kTable)
        if (entry.Rank == rank) {
            ReportAchievement(entry.First, value);
            ReportAchievement(entry.Incremental, value);
            return;
        }
}

void PlayerStats::BestHands(CommonStats& activeStats, const HandScoreBreakdown& handScore) {
    const BestHand& hand = handScore.BestPlayerHand;
    // Only the rank is compared, and strictly, so a later hand of equal rank leaves the earlier
    // one in place.
    const auto keepBetter = [&hand](std::optional<BestHand>& best) {
        if (!best || best->BestHandRank < hand.BestHandRank) best = hand;
    };
    keepBetter(activeStats.BestHand_Daily);
    keepBetter(activeStats.BestHand_AllTime);

    const int32_t win = handScore.TotalReturned();
    // Sent for every staked hand in either mode, not just for a new record.
    ReportLeaderboard(Leaderboard::BiggestWin, win);
    if (activeStats.BiggestWin < win) {
        activeStats.BiggestWin = win;
        activeStats.BestHand_BiggestWin = hand;
        activeStats.BiggestWin_Date = UtcDates::Now();
        if (CrossSceneData::IsSideHustle()) ReportAchievement(Achieve::SideHustle_HighestPayout, activeStats.BiggestWin);
    }
    // The record starts at 0, so a losing or break-even hand never sets it.
    if (activeStats.BiggestGain < handScore.TotalGain) {
        activeStats.BiggestGain = handScore.TotalGain;
        activeStats.BestHand_BiggestGain = hand;
        activeStats.BiggestGain_Date = UtcDates::Now();
    }
}

void PlayerStats::HandStats_SideHustle(const HandScoreBreakdown& handScore, const RoundData&, const StakesModel& stakes) {
    if (!CrossSceneData::IsSideHustle()) return;
    if (!IsLoaded) LoadStats();

    // The campaign's own tally, kept beside the lifetime one that HandStats has already updated
    // for this hand.
    ActiveSideHustle.HandData.RecordResults(handScore);
    if (handScore.Winner == WinningHand::Player)
        ReportAchievement(Achieve::SideHustle_HandsWon_Lifetime, SideHustleData.HandData.Won);

    const int32_t bankroll = ActiveSideHustle.Bankroll;
    // The campaign peak and the lifetime high move separately. A campaign started with 1000 that
    // reaches 1500, against a lifetime high of 5000, reports 1500 to the leaderboard but no
    // achievement progress.
    if (ActiveSideHustle.Bankroll_Peak < bankroll) {
        ActiveSideHustle.Bankroll_Peak = bankroll;
        ReportLeaderboard(Leaderboard::HighestBankroll, ActiveSideHustle.Bankroll_Peak);
    }
    if (SideHustleData.HighestBankroll < bankroll) {
        SideHustleData.HighestBankroll = bankroll;
        ReportAchievement(Achieve::SideHustle_HighBankroll, SideHustleData.HighestBankroll);
    }

    const int64_t risk = stakes.TotalStakes();
    if (SideHustleData.HighestRisk_SingleHand < risk) {
        SideHustleData.HighestRisk_SingleHand = risk;
        ReportAchievement(Achieve::SideHustle_HighestBet, risk);
    }
    if (SideHustleData.HighestRisk_Ante < stakes.Ante) SideHustleData.HighestRisk_Ante = stakes.Ante;
    if (SideHustleData.HighestRisk_Trips < stakes.Trips) SideHustleData.HighestRisk_Trips = stakes.Trips;

    // Winning and losing side bets both add to the played count and the risk. A stake of 5 that
    // scores 20 adds 5 to the risk and 20 to the return; one that scores 0 adds only the 5.
    if (stakes.Trips > 0) {
        Saturate::Increment(SideHustleData.TripsPlayed);
        Saturate::Add(SideHustleData.TripsRiskAmt, stakes.Trips);
        if (handScore.TripsScore > 0) {
            Saturate::Increment(SideHustleData.TripsWon);
            Saturate::Add(SideHustleData.TripsReturnAmt, handScore.TripsScore);
        }
    }
}

void PlayerStats::BestPossibleHandStats(const RoundData& round, const HandScoreBreakdown& handScore) {
    if (!CrossSceneData::IsShowdown()) return;
    // Matching the best possible rank is enough to count. The check runs per staked hand, so one
    // round can add more than one.
    if (handScore.BestPlayerHand.BestHandRank < round.BestPossibleShowdownHand.BestHandRank) return;
    Saturate::Increment(ShowdownData.BestPossibleHandCount);
    ReportAchievement(Achieve::Showdown_NumBestHands, ShowdownData.BestPossibleHandCount);
}

void PlayerStats::UpdateMatchStats(int64_t matchScore) {
    if (!IsLoaded) LoadStats();
    Saturate::Increment(ShowdownData.MatchesPlayed);
    ReportAchievement(Achieve::Showdown_NumMatchesPlayed, ShowdownData.MatchesPlayed);

    const UtcDateTime now = UtcDates::Now();
    if (ShowdownData.BestMatchScore_AllTime < matchScore) {
        ShowdownData.BestMatchScore_AllTime = matchScore;
        ShowdownData.BestMatchScore_AllTime_Date = now;
    }
    // The first match of a day sets the daily best even when it is lower. After 900 yesterday, a
    // 400 today makes it 400, and a following 650 raises it to 650 through the other branch.
    if (UtcDates::DayOfYear(now) != UtcDates::DayOfYear(ShowdownData.LastMatchPlayed)) {
        ShowdownData.LastMatchPlayed = now;
        ShowdownData.BestMatchScore_Daily = matchScore;
    } else if (ShowdownData.BestMatchScore_Daily < matchScore) {
        ShowdownData.BestMatchScore_Daily = matchScore;
    }
    SaveStats();
}

} // namespace holdem
