#pragma once
#include "platform/tournament/TournamentPlatform.h"

#include "engine/core/Random.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The tournament platform of this machine. Its matches are described in a
// local file ("tournament.json" in the data directory, written with a sample
// practice match when missing); each reported final score is added to a local
// history ("tournament_history.json"). The random values of a match come from
// a generator seeded by that match, so the same match always deals the same
// cards (every entrant of a real tournament match gets the same deck). A
// practice match is the exception: each play deals afresh, still reproducibly,
// from its seed and the number of its results already in the history.
class LocalTournament final : public TournamentPlatform {
public:
    // What a launch does when no window shows the platform's screens.
    enum class HeadlessLaunch : int32_t { Wait = 0, BeginFirstMatch = 1, Exit = 2 };

    struct Options {
        std::filesystem::path MatchFile;
        std::filesystem::path HistoryFile;
        HeadlessLaunch Headless = HeadlessLaunch::Wait;
        // Stamps history entries; none leaves the time out.
        std::function<std::chrono::system_clock::time_point()> Now;
    };

    // One match as the file describes it. The seed is the file's "Seed", else the match id. "Practice" says
    // whether it is a practice match; without it, a free match (no cash, no entry points) is one, as the
    // lobby calls it.
    struct LocalMatch {
        MatchInfo Info;
        uint64_t Seed = 0;
        bool Practice = false;
    };

    // The matches of a tournament file's text. Malformed members are skipped
    // with a warning naming them; text that is not a JSON object with a
    // "Matches" array gives none and an error in `error`.
    static std::vector<LocalMatch> ParseMatchFile(std::string_view text, std::string* error = nullptr);
    // The sample file written when none exists.
    static nlohmann::ordered_json SampleMatchFile();

    explicit LocalTournament(Options options);
    // Uninstalls itself when it is the current platform, so the shuffle never
    // reads from a platform that is gone.
    ~LocalTournament() override;
    LocalTournament(const LocalTournament&) = delete;
    LocalTournament& operator=(const LocalTournament&) = delete;
    // Both files in `dataDirectory`, by their default names.
    static Options OptionsIn(const std::filesystem::path& dataDirectory);

    bool IsMatchInProgress() const override { return _inProgress; }
    float RandomValue() override;
    void LaunchPlatform(std::shared_ptr<TournamentMatchDelegate> matchDelegate) override;
    void ReportFinalScore(int32_t score) override;

    // The headless driver, and what the window's screens call.
    // Begins match `index` of the file through the launch's delegate; false
    // (logged) when the platform is not showing or the file has no such match.
    bool BeginMatch(size_t index = 0);
    // Closes the platform's screens without a match.
    bool Exit();

    bool IsShowing() const { return _showing; }
    // The matches the file offers now (read afresh).
    std::vector<LocalMatch> AvailableMatches() const;
    const std::optional<MatchInfo>& CurrentMatch() const { return _current; }
    // How many results of match `matchId` the history holds: a practice match's next deal follows from it.
    size_t ResultCount(uint64_t matchId) const;
    // The seed of the deals of `match` if it began now.
    uint64_t DealSeed(const LocalMatch& match) const;
    // Every result reported so far, oldest first, as stored.
    const nlohmann::json& History() const { return _history; }
    // Called whenever the platform's screens come up (launch, after a report).
    void SetScreenPresenter(std::function<void()> presenter) { _presenter = std::move(presenter); }
    bool HasScreenPresenter() const { return static_cast<bool>(_presenter); }
    // The delegate that takes the game back when a score arrives with no match in progress and no launch
    // to return to (the game's own, installed once with the platform).
    void SetDefaultDelegate(std::shared_ptr<TournamentMatchDelegate> fallback) { _default = std::move(fallback); }
    // The most recent reported result of this run, for the screens to greet the player with.
    const std::optional<int32_t>& LastReportedScore() const { return _lastReported; }

private:
    void ShowScreens();

    Options _options;
    std::shared_ptr<TournamentMatchDelegate> _delegate;
    std::shared_ptr<TournamentMatchDelegate> _default;
    std::optional<int32_t> _lastReported;
    bool _showing = false;
    bool _inProgress = false;
    std::optional<MatchInfo> _current;
    engine::SeededRandom _random{0};
    nlohmann::json _history = nlohmann::json::array();
    bool _historyWritable = true;
    std::function<void()> _presenter;
};

} // namespace platform
