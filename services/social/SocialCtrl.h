#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace holdem {

enum class Leaderboard : int32_t { HighestBankroll = 0, NumHandsPlayed = 1, BiggestWin = 2 };

enum class Achieve : int32_t {
    SideHustle_HandsWon_Lifetime = 0,
    SideHustle_HandsPlayed_ActiveHustle = 1,
    SideHustle_HighBankroll = 2,
    SideHustle_HighestBet = 3,
    SideHustle_HighestPayout = 4,
    Showdown_NumMatchesPlayed = 5,
    Showdown_BestHand_First = 6,
    Showdown_NumBestHands = 7,
    Trip_First = 8,
    Straight_First = 9,
    Flush_First = 10,
    FullHouse_First = 11,
    Quad_First = 12,
    StraightFlush_First = 13,
    RoyalFlush_First = 14,
    Trip_Incremental = 15,
    Straight_Incremental = 16,
    Flush_Incremental = 17,
    FullHouse_Incremental = 18,
    Quad_Incremental = 19,
    StraightFlush_Incremental = 20,
    RoyalFlush_Incremental = 21,
};

const char* ToString(Leaderboard board);
const char* ToString(Achieve key);

// The game's link to the game-services provider: achievement progress and
// leaderboard scores. Static, as every caller reaches it from anywhere.
class SocialCtrl {
public:
    static bool IsSignedIn();
    static void LeaderboardScore(Leaderboard board, int64_t score);
    static void AchievementProgress(Achieve key, int64_t value);
    static int64_t AchievementScoreRequirement(Achieve key);
    static void InteractiveLogin(std::function<void()> callback = {});
    static void ShowLeaderboardUI();
    static void ShowAchievementUI();
    // Back to the start-of-run state; called at app start and by tests.
    static void ResetForNewRun();
};

} // namespace holdem
