#pragma once
#include "platform/gameservices/GameServices.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The game-services provider of this machine. Scores and achievement progress
// are kept in a JSON file (by default "gameservices.json" in the data
// directory); sign-in is local. Like a real provider it answers on a later
// frame: requests queue their answers, and a timed step of the current
// runtime delivers them in the next frame (without a runtime, Update() does).
class LocalGameServices final : public GameServices {
public:
    struct Options {
        std::filesystem::path File;
        // Headless sign-in result; the window may show its own screen instead.
        bool SignInSucceeds = true;
        std::string UserName = "Player";
        std::string UserId = "local-player";
        // Every score and progress report answers with failure (tests, or a
        // provider that is down).
        bool FailReports = false;
    };

    // Asks the player to sign in and answers with the choice; set by the window.
    using SignInPresenter = std::function<void(std::function<void(bool success)> answer)>;
    using ScreenPresenter = std::function<void(Screen screen)>;
    // Told after a report has changed what the provider keeps, so that a screen showing it can follow.
    using ChangeListener = std::function<void()>;

    explicit LocalGameServices(Options options);
    // The file in `dataDirectory` by its default name, "gameservices.json".
    static Options OptionsIn(const std::filesystem::path& dataDirectory);

    bool IsSignedIn() const override { return _signedIn; }
    bool HasLocalPlayer() const override { return _signedIn; }
    std::string UserName() const override { return _signedIn ? _options.UserName : std::string(); }
    std::string UserId() const override { return _signedIn ? _options.UserId : std::string(); }

    void Authenticate(std::function<void(bool success)> onResult) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> onDone) override;
    void ReportProgress(const std::string& achievementId, double percentComplete,
                        std::function<void(bool success)> onDone) override;
    void LoadAchievements(std::function<void(std::vector<AchievementState>)> onLoaded) override;
    void ShowScreen(Screen screen) override;

    // Delivers the answers queued before this call; answers queued while
    // delivering wait for the next frame.
    void Update();
    size_t PendingAnswers() const { return _pending.size(); }

    void SetSignInPresenter(SignInPresenter presenter) { _signInPresenter = std::move(presenter); }
    void SetScreenPresenter(ScreenPresenter presenter) { _screenPresenter = std::move(presenter); }
    void SetChangeListener(ChangeListener listener) { _changeListener = std::move(listener); }
    void SetSignInSucceeds(bool succeeds) { _options.SignInSucceeds = succeeds; }
    void SetFailReports(bool fail) { _options.FailReports = fail; }

    // What the provider keeps for the player, as stored.
    int64_t BestScore(const std::string& leaderboardId) const;
    int64_t ScoreCount(const std::string& leaderboardId) const;
    AchievementState Achievement(const std::string& achievementId) const;
    const std::filesystem::path& File() const { return _options.File; }

private:
    void Answer(std::function<void()> answer);
    // Writes the file; false (logged) when it fails or the file is not ours to write this run.
    bool Save();

    Options _options;
    bool _writable = true;
    bool _signedIn = false;
    bool _signInShowing = false;
    nlohmann::json _data;
    std::deque<std::function<void()>> _pending;
    bool _pumpScheduled = false;
    // Lets a scheduled delivery notice that this provider is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    SignInPresenter _signInPresenter;
    ScreenPresenter _screenPresenter;
    ChangeListener _changeListener;
};

} // namespace platform
