#include "services/social/SocialCtrl.h"

// Placeholder until the game-services link lands: every report is dropped, as
// it is for a player who has not signed in.
namespace holdem {

const char* ToString(Leaderboard) { return "Leaderboard"; }
const char* ToString(Achieve) { return "Achieve"; }

bool SocialCtrl::IsSignedIn() { return false; }
void SocialCtrl::LeaderboardScore(Leaderboard, int64_t) {}
void SocialCtrl::AchievementProgress(Achieve, int64_t) {}
int64_t SocialCtrl::AchievementScoreRequirement(Achieve) { return 1; }
void SocialCtrl::InteractiveLogin(std::function<void()>) {}
void SocialCtrl::ShowLeaderboardUI() {}
void SocialCtrl::ShowAchievementUI() {}
void SocialCtrl::ResetForNewRun() {}

} // namespace holdem
