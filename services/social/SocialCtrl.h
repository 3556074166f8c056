#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameServices;
struct AchievementState;
} // namespace platform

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

// Enum names as the log lines show them; "Unknown" for a value outside the enum.
const char* ToString(Leaderboard board);
const char* ToString(Achieve key);

// One achievement: what completes it and how far the player is.
struct AchievementModel {
    std::string ID;
    std::string Desc;
    int64_t Max = 1;
    bool IsAwarded = false;
    bool IsIncremental = false;
    bool IsHidden = false;
    double PercentComplete = 0.0;

    // Turns a raw statistic into a percentage and sends it when worth sending:
    // partial progress only for incremental (or hidden) entries, completion
    // once.
    void ReportProgress(float currentValue);
};

// The game's link to the game-services provider: achievement progress and
// leaderboard scores. Static, as every caller reaches it from anywhere; the
// provider itself is the runtime's GameServices service (none: signed out).
class SocialCtrl {
public:
    // The provider's identifiers, indexed by Leaderboard.
    static const std::array<std::string, 3> _leaderboardIds;
    // Built on first use (Init); none until then.
    static std::optional<std::map<Achieve, AchievementModel>> Achievement_Table;
    static std::map<std::string, Achieve> ID_Table;

    static bool IsSignedIn();
    static void Init();
    static int64_t AchievementScoreRequirement(Achieve key);
    static void LeaderboardScore(Leaderboard board, int64_t score);
    static void AchievementProgress(Achieve key, int64_t value);

    static void SilentLogin(std::function<void(bool)> callback);
    static void InteractiveLogin(std::function<void()> callback = {});
    static void OnAuth(bool isAuth, const std::function<void(bool)>& callback);
    static void OnAuth(bool isAuth, const std::function<void()>& callback);
    static void LoadAchievements();
    static void SignOut();

    static void ShowLeaderboardUI();
    static void ShowAchievementUI();

    // Back to the start-of-run state; called at app start and by tests.
    static void ResetForNewRun();

    // The provider in use, or none.
    static platform::GameServices* Services();

private:
    static void OnAchievementsLoaded(const std::vector<platform::AchievementState>& list);
    // Threshold and first-time progress from the statistics record, reported again after a sign-in.
    static void ReportStoredProgress();
    static void EnsureTables();
};

} // namespace holdem
