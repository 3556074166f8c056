#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/CrossSceneData.h"

namespace engine {
class Runtime;
}

namespace holdem {

class BotView;

// A whole bot test run, headless: the real "GameTable" scene in a runtime of its
// own, its harness view's inputs filled and its start button pressed, frames run
// as fast as the machine allows until the run is done. holdem-bots is a thin
// command line over this.
class BotTestRun {
public:
    struct Options {
        int32_t Matches = 5000;
        int32_t RandomBots = 3;
        GameModes Mode = GameModes::Showdown;
        // SideHustle matches never end: such a run stops after this many rounds (1 or more).
        int64_t Rounds = 0;
        // The run's seed: match i deals from a generator seeded by it and i, so a match plays the
        // same in any run, on any worker. None picks one from the system (the result says which).
        std::optional<uint64_t> Seed;
        // The index of this run's first match: a worker playing its share of a larger run
        // plays matches FirstMatch .. FirstMatch + Matches - 1 of it.
        int64_t FirstMatch = 0;
    };

    // What one bot did over the run: everything a leaderboard line shows, as plain sums, so the
    // totals of runs over parts of the matches add up to those of one run over all of them.
    struct BotTotals {
        std::string Name;
        int32_t MatchWins = 0;
        int64_t Staked = 0;
        int64_t Returned = 0;
        // SideHustle only (a campaign run is never split).
        int32_t Purse = 0;
        int64_t BrokeInRound = 0;
    };

    // One leaderboard line: the texts as the view's row shows them, and the numbers behind them.
    struct Row {
        std::string RankText;
        std::string NameText;
        std::string MatchWinsText;
        std::string TotalStakedText;
        std::string TotalGainText;
        int32_t Rank = 0;
        int32_t MatchWins = 0;
        int64_t TotalStaked = 0;
        int64_t TotalGain = 0;
        // SideHustle: the bot's purse at the end, and the round after which it could stake no more (0: never).
        int32_t Purse = 0;
        int64_t BrokeInRound = 0;
    };

    struct Progress {
        int64_t Done = 0;   // matches (Showdown) or rounds (SideHustle)
        int64_t Total = 0;
        double Seconds = 0;
    };

    struct Result {
        // Empty when the run went through; otherwise why it did not start.
        std::string Error;
        GameModes Mode = GameModes::Showdown;
        uint64_t Seed = 0;
        int64_t Matches = 0;
        int64_t Rounds = 0;
        // The matches (SideHustle: rounds) the run was asked to play.
        int64_t Requested = 0;
        uint64_t Frames = 0;
        double Seconds = 0;
        // Stopped before all its matches were played; the totals hold the matches played in full.
        bool Partial = false;
        // One entry per bot in the order the bots were made (Risky, ScaredyBot, Rand1, ...).
        std::vector<BotTotals> Totals;
        // The leaderboard: the totals ranked by RankRows.
        std::vector<Row> Rows;
    };

    // `progress` is called every few thousand frames; `stop` as often, and once it answers
    // true the run ends after the match (SideHustle: the round) in play.
    static Result Run(const Options& options, const std::function<void(const Progress&)>& progress = {},
                      const std::function<bool()>& stop = {});

    // The leaderboard of a run's totals. Showdown: by match wins, highest first; SideHustle: by
    // running gain. Bots that tie keep the order they were made in, so the same totals always
    // give the same board (the harness view's board ranks alike).
    static std::vector<Row> RankRows(GameModes mode, const std::vector<BotTotals>& totals);
    // Adds `part` to `sum` bot by bot (the same bots in the same order); false when they differ.
    static bool AddTotals(std::vector<BotTotals>& sum, const std::vector<BotTotals>& part);

    // The steps of Run, for benchmarks and tests that drive the frames themselves: builds the
    // runtime and loads the scene, fills the view's inputs and presses start.
    explicit BotTestRun(const Options& options);
    ~BotTestRun();
    BotTestRun(const BotTestRun&) = delete;
    BotTestRun& operator=(const BotTestRun&) = delete;

    // Empty when the run started; otherwise why not.
    const std::string& Error() const { return _error; }
    uint64_t Seed() const { return _seed; }
    // A fresh 64-bit seed from the system, for a run that was given none.
    static uint64_t SystemSeed();
    void Frame();
    // Runs frames until the run is done (see Run for `progress` and `stop`) and collects it.
    Result Play(const std::function<void(const Progress&)>& progress = {}, const std::function<bool()>& stop = {});
    // Once done, starts again on other matches of the same run (a worker's next block): new
    // bots, the same scene and seed. False when the run cannot start again.
    bool Restart(int64_t firstMatch, int32_t matches);
    // The run is over: Showdown back to idle after its last match, SideHustle its rounds played.
    bool Done() const;
    // The view of the scene (null when the scene has none).
    BotView* View() const { return _view; }
    engine::Runtime& GetRuntime() { return *_runtime; }
    // The leaderboard as it stands.
    Result Collect() const;

    // The leaderboard as an aligned table with a header line.
    static std::string FormatTable(const Result& result);
    // "N matches in S s (R matches/s), seed X", or rounds for a SideHustle run; a stopped run
    // starts with "Partial: stopped after N of M matches; ".
    static std::string FormatSummary(const Result& result);
    static std::string FormatJson(const Result& result);

private:
    struct CrossSceneScope {
        CrossSceneScope();
        ~CrossSceneScope();
    };

    Options _options;
    CrossSceneScope _crossScene;
    std::unique_ptr<engine::Runtime> _runtime;
    BotView* _view = nullptr;
    std::string _error;
    uint64_t _seed = 0;
    uint64_t _frames = 0;
};

} // namespace holdem
