#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Signal.h"
#include "rules/HandDiscovery.h"
#include "services/social/SocialCtrl.h"
#include "storage/ActiveSideHustleInfo.h"
#include "storage/CommonStats.h"
#include "storage/Persist.h"
#include "storage/ShowdownStats.h"
#include "storage/SideHustleStats.h"

namespace holdem {

class HandScoreBreakdown;
class RoundData;
class StakesModel;

// The player's persistent record: lifetime statistics of both modes, the running
// campaign, and the updates that turn finished rounds and matches into counters,
// best values, achievement progress and leaderboard scores.
class PlayerStats : public Persist<PlayerStats> {
public:
    static constexpr const char* PREF_NAME = "Fennimark.Holdem.PlayerStats";

    ShowdownStats ShowdownData;
    SideHustleStats SideHustleData;
    ActiveSideHustleInfo ActiveSideHustle;
    bool HasRequestedAuth = false; // kept and written; nothing reads it
    bool IsLoaded = false;         // not stored

    // Every report also goes here after it is handed to the game services, which
    // drop it when the player is signed out; the tests listen in.
    engine::Signal<Achieve, int64_t> AchievementReported;
    engine::Signal<Leaderboard, int64_t> LeaderboardReported;

    // A non-empty id becomes the player id. Loads what is stored and marks the record loaded.
    void LoadStats(const std::string& playerId = "");
    void SaveStats() const;
    std::string GetFullPrefName() const;
    const std::string& PlayerId() const { return _playerId; }
    // Stores a default record under the key; the record in memory keeps its values.
    void ResetStats(const std::string& playerId = "");
    // Counts a new campaign and starts it with `bankroll`; saves.
    void StartNewSideHustle(int32_t bankroll);

    // A finished round: every staked hand, the round's totals; saves.
    void UpdateRoundStats(const RoundData& round);
    // A finished Showdown match; saves.
    void UpdateMatchStats(int64_t matchScore);

    // The per-hand steps of UpdateRoundStats. `activeStats` is the current mode's.
    void HandStats(CommonStats& activeStats, const HandScoreBreakdown& handScore, const StakesModel& stakes);
    void BestHands(CommonStats& activeStats, const HandScoreBreakdown& handScore);
    void HandStats_SideHustle(const HandScoreBreakdown& handScore, const RoundData& round, const StakesModel& stakes);
    void BestPossibleHandStats(const RoundData& round, const HandScoreBreakdown& handScore);
    // The first-time and incremental achievements of ranks from Trip up, with the rank's count.
    void HandTypeAchievements(HandRank rank, int64_t value);

    template <class V>
    void Fields(V& visit) {
        visit("ShowdownData", ShowdownData);
        visit("SideHustleData", SideHustleData);
        visit("ActiveSideHustle", ActiveSideHustle);
        visit("HasRequestedAuth", HasRequestedAuth);
    }

private:
    CommonStats& ActiveStats();
    void ReportAchievement(Achieve key, int64_t value);
    void ReportLeaderboard(Leaderboard board, int64_t score);

    std::string _playerId = "Default";
};

} // namespace holdem
