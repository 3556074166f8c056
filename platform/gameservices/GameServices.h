#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One achievement as the provider knows it for the signed-in player.
struct AchievementState {
    std::string Id;
    bool Completed = false;
    bool Hidden = false;
    double PercentComplete = 0.0;
};

// The game-services provider: sign-in, leaderboard scores, achievement
// progress and the provider's own screens. Every answer arrives through its
// callback on a later frame, never inside the call that asked.
class GameServices {
public:
    enum class Screen : int32_t { Leaderboards = 0, Achievements = 1 };

    virtual ~GameServices() = default;

    virtual bool IsSignedIn() const = 0;
    // Whether there is a local player whose name and id can be read.
    virtual bool HasLocalPlayer() const = 0;
    virtual std::string UserName() const = 0;
    virtual std::string UserId() const = 0;

    // May show the provider's sign-in screen; answers with the result.
    virtual void Authenticate(std::function<void(bool success)> onResult) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> onDone) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percentComplete,
                                std::function<void(bool success)> onDone) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementState>)> onLoaded) = 0;
    virtual void ShowScreen(Screen screen) = 0;
};

} // namespace platform
