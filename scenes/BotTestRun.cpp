/*
 * Drives the table scene's bot test view as a user would, by writing its input fields and clicking
 * its start button, then ticks the runtime until the view is idle again. The constructor does the
 * setup and the start, Play loops over Frame, and Collect turns the view's counters and the bots'
 * sums into a Result. A failure on the way is kept as an error text instead of being thrown, and
 * Done, Play and Restart check it first. The static functions work on plain totals and results, so
 * totals merged with AddTotals can be ranked by RankRows and printed without a live scene.
 */
#include "scenes/BotTestRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "bots/Bot_Base.h"
#include "bots/harness/BotView.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/io/MemoryPrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/Text.h"
#include "flow/GameState.h"
#include "flow/StaticHolders.h"
#include "framework/ui/FormatNumber.h"
#include "scenes/GameTableScene.h"
#include "storage/Saturate.h"

namespace holdem {

namespace {

// The fixed game-time step of a frame, the same however long the frame takes to compute.
constexpr float kFrame = 1.0f / 60.0f;
// At 60 frames to a game second this is about 137 game seconds between reports. A run shorter than
// that ends without a progress call.
constexpr uint64_t kProgressEvery = 8192; // frames

// Returns the first view found in root order, or null when no root has one; the constructor turns
// null into an error.
BotView* FindBotView(engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (auto* view = root->GetComponentInChildren<BotView>()) return view;
    }
    return nullptr;
}

// These names go out as the JSON's "mode" value, so changing one changes what readers of that
// output see.
const char* ModeName(GameModes mode) { return mode == GameModes::Showdown ? "showdown" : "sidehustle"; }

} // namespace

// Runs before the runtime is built, because _crossScene is declared ahead of _runtime. The flag
// comes after the reset so that the reset cannot undo it.
BotTestRun::CrossSceneScope::CrossSceneScope() {
    ResetStaticHolders();
    CrossSceneData::IsBotTest = true;
}

// Members are destroyed in reverse order, so the runtime and its scene are gone before the static
// holders are reset. Moving _crossScene below _runtime in the class would reverse that.
BotTestRun::CrossSceneScope::~CrossSceneScope() { ResetStaticHolders(); }

// Leaves either a started run or a non-empty _error. An object that failed can still be asked for
// Done, Play or Collect.
BotTestRun::BotTestRun(const Options& options) : _options(options) {
    // The seed in use is kept in _seed; _options.Seed stays empty when none was given, so results
    // must read _seed.
    _seed = options.Seed ? *options.Seed : SystemSeed();
    _runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>(),
                                                 std::make_unique<engine::SeededRandom>(_seed));
    engine::Runtime& runtime = *_runtime;
    // A bot test keeps nothing: no preference file of the player is read or written. Sound goes
    // to the silent device, for whatever in the scene plays it.
    runtime.SetService<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>());
    // The audio system takes the runtime's clock, so the runtime has to exist by now.
    runtime.SetService<engine::AudioSystem>(engine::AudioSystem::Headless(runtime.GetClock()));
    GameTableScene::SharedGameState(runtime).Settings.LoadFromAsset();
    // No stored campaign is read: a campaign run starts the bots from a new campaign's bankroll,
    // held in this run's memory only.
    if (options.Mode == GameModes::SideHustle) {
        // Must follow the reset done by _crossScene and come before the scene is loaded.
        CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Reset(CrossSceneData::BankrollStart);
    }
    GameTableScene::Register(runtime.Scenes());
    runtime.Scenes().LoadScene(GameTableScene::Name);
    // One frame runs before the active scene is searched for the view.
    runtime.Tick(kFrame);

    _view = FindBotView(*runtime.Scenes().ActiveScene());
    if (!_view || !_view->NumMatchesInput || !_view->NumRandBotsInput || !_view->StartBtn) {
        _error = "the table scene has no bot test view";
        _view = nullptr;
        return;
    }
    // A campaign run's count is its rounds: its match never ends.
    const int64_t count = options.Mode == GameModes::Showdown ? options.Matches : options.Rounds;
    // Checked in 64 bits before the number is turned into text for the input field. Rounds is 0 by
    // default, so a SideHustle run that sets no rounds is refused here. The view stays set, and it
    // is _error that keeps Play from running frames.
    if (count < 1 || count > INT32_MAX) {
        _error = "the number of " + std::string(options.Mode == GameModes::Showdown ? "matches" : "rounds") +
                 " must be from 1 to 2147483647";
        return;
    }
    _view->NumMatchesInput->SetText(std::to_string(count));
    // The seed and first index, like the text inputs, have to be in place before the click below
    // starts the run.
    _view->MatchSeed = _seed;
    _view->FirstMatchIndex = options.FirstMatch;
    _view->NumRandBotsInput->SetText(std::to_string(options.RandomBots));
    // The dropdown is optional, unlike the controls checked above. Entry 0 is Showdown and entry 1
    // SideHustle.
    if (_view->GameModeDropDown) _view->GameModeDropDown->SetValue(options.Mode == GameModes::Showdown ? 0 : 1);
    _view->StartBtn->Click();
    // The click takes effect at once, so a view not in progress here has refused the inputs. Its
    // status text, if it has one, becomes the error.
    if (_view->TestState() != TestStates::InProgress) {
        _error = _view->StatusTxt && !_view->StatusTxt->GetText().empty() ? _view->StatusTxt->GetText()
                                                                            : "the bot test did not start";
    }
}

// Defined here because the header only forward-declares engine::Runtime, and unique_ptr needs the
// full type to delete it.
BotTestRun::~BotTestRun() = default;

void BotTestRun::Frame() {
    _runtime->Tick(kFrame);
    ++_frames;
}

// A run that failed to start counts as done, so a loop on Done ends at once.
bool BotTestRun::Done() const {
    if (!_view || !_error.empty()) return true;
    return _view->TestState() == TestStates::Idle;
}

// A failed start gives a result holding just the mode and the error: seed, totals and rows keep
// their defaults.
BotTestRun::Result BotTestRun::Run(const Options& options, const std::function<void(const Progress&)>& progress,
                                   const std::function<bool()>& stop) {
    BotTestRun run(options);
    if (!run.Error().empty()) {
        Result failed;
        failed.Mode = options.Mode;
        failed.Error = run.Error();
        return failed;
    }
    return run.Play(progress, stop);
}

BotTestRun::Result BotTestRun::Play(const std::function<void(const Progress&)>& progress,
                                    const std::function<bool()>& stop) {
    if (!_view || !_error.empty()) return Collect();
    const bool showdown = _options.Mode == GameModes::Showdown;
    const int64_t total = showdown ? _options.Matches : _options.Rounds;
    // Timing starts after the constructor, so building the runtime and loading the scene are not
    // part of Seconds or the rates.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    bool stopping = false;
    while (!Done()) {
        Frame();
        // Asked after each frame until the first true, then no more, so the cancel is sent once.
        // The loop keeps ticking until the view itself goes idle, which lets the match in play
        // finish.
        if (stop && !stopping && stop()) {
            stopping = true;
            _view->CancelAfterThisMatch();
        }
        if (progress && _frames % kProgressEvery == 0) {
            const int64_t done = showdown ? _view->CompletedMatches() : _view->CompletedRounds();
            progress({done, total, elapsed()});
        }
    }
    Result result = Collect();
    result.Seconds = elapsed();
    return result;
}

// The first draw fills the high 32 bits and the second the low ones: draws of 1 and 2 give
// 0x100000002. The widening to 64 bits must come before the shift.
uint64_t BotTestRun::SystemSeed() { return uint64_t{std::random_device{}()} << 32 | std::random_device{}(); }

// Refuses a run that failed, is still going, or is given no matches. Seed and mode are left as the
// constructor set them, so Restart(200, 50) plays matches 200 to 249 of the same seeded run. A
// start the view refuses returns false and leaves _error empty.
bool BotTestRun::Restart(int64_t firstMatch, int32_t matches) {
    if (!_view || !_error.empty() || !Done() || matches < 1) return false;
    _options.FirstMatch = firstMatch;
    _options.Matches = matches;
    // Frames then count for this block alone, and the progress interval starts over.
    _frames = 0;
    _view->FirstMatchIndex = firstMatch;
    _view->NumMatchesInput->SetText(std::to_string(matches));
    _view->StartBtn->Click();
    return _view->TestState() == TestStates::InProgress;
}

// Changes nothing, so it can be called in mid-run for the standings so far. Seconds stays 0 here;
// Play fills it in.
BotTestRun::Result BotTestRun::Collect() const {
    Result result;
    result.Mode = _options.Mode;
    result.Seed = _seed;
    result.Error = _error;
    if (!_view) return result;
    result.Frames = _frames;
    result.Matches = _view->CompletedMatches();
    result.Rounds = _view->CompletedRounds();
    result.Partial = _view->WasCancelled();
    result.Requested = _options.Mode == GameModes::Showdown ? _options.Matches : _options.Rounds;
    for (const Bot_Base* bot : _view->ActingOrder()) {
        result.Totals.push_back({bot->Name, bot->MatchWins, bot->Running_Stakes, bot->Running_Returns,
                                 bot->CurrencyAvailable, bot->BrokeInRound});
    }
    result.Rows = RankRows(_options.Mode, result.Totals);
    return result;
}

// Sorts pointers, so the totals keep their own order, which AddTotals relies on. Ties still get
// separate ranks: Showdown wins of 5, 7 and 5 rank the bots 2, 1 and 3.
std::vector<BotTestRun::Row> BotTestRun::RankRows(GameModes mode, const std::vector<BotTotals>& totals) {
    const bool showdown = mode == GameModes::Showdown;
    std::vector<const BotTotals*> order;
    for (const BotTotals& bot : totals) order.push_back(&bot);
    // In SideHustle, 100 staked with 150 returned (gain 50) ranks above 500 staked with 520
    // returned (gain 20).
    std::stable_sort(order.begin(), order.end(), [showdown](const BotTotals* a, const BotTotals* b) {
        return showdown ? a->MatchWins > b->MatchWins : a->Returned - a->Staked > b->Returned - b->Staked;
    });
    std::vector<Row> rows;
    for (size_t i = 0; i < order.size(); ++i) {
        const BotTotals& bot = *order[i];
        const int64_t gain = bot.Returned - bot.Staked;
        // Filled by position, so these values must follow the order of Row's first nine fields.
        Row row{std::to_string(i + 1) + ".", bot.Name, FormatNumber::AddCommas(bot.MatchWins),
                FormatNumber::AddCommas(bot.Staked), FormatNumber::AddCommas(gain), static_cast<int32_t>(i + 1),
                bot.MatchWins, bot.Staked, gain};
        row.Purse = bot.Purse;
        row.BrokeInRound = bot.BrokeInRound;
        rows.push_back(std::move(row));
    }
    return rows;
}

// An empty sum takes the first part whole, including its purse and broke round, which later parts
// do not change. All names are compared before anything is added, so a false answer leaves the sum
// untouched.
bool BotTestRun::AddTotals(std::vector<BotTotals>& sum, const std::vector<BotTotals>& part) {
    if (sum.empty()) {
        sum = part;
        return true;
    }
    if (sum.size() != part.size()) return false;
    for (size_t i = 0; i < sum.size(); ++i) {
        if (sum[i].Name != part[i].Name) return false;
    }
    // Wins, stakes and returns are never negative, so sums held at the top of the range are the
    // same however the matches were split.
    for (size_t i = 0; i < sum.size(); ++i) {
        BotTotals& s = sum[i];
        const BotTotals& p = part[i];
        Saturate::Add(s.MatchWins, p.MatchWins);
        Saturate::Add(s.Staked, p.Staked);
        Saturate::Add(s.Returned, p.Returned);
    }
    return true;
}

// The header line sets the number of columns, and each row must have as many cells as it does.
std::string BotTestRun::FormatTable(const Result& result) {
    const bool showdown = result.Mode == GameModes::Showdown;
    std::vector<std::vector<std::string>> lines;
    if (showdown) lines.push_back({"Rank", "Name", "Match wins", "Total staked", "Total gain"});
    else lines.push_back({"Rank", "Name", "Purse", "Running stakes", "Running gain", "Broke"});
    for (const Row& row : result.Rows) {
        if (showdown) {
            lines.push_back({row.RankText, row.NameText, row.MatchWinsText, row.TotalStakedText, row.TotalGainText});
        } else {
            // Left empty for a bot that can still stake; the blanks this leaves at the line's end
            // are trimmed below.
            const std::string broke = row.BrokeInRound ? "round " + FormatNumber::AddCommas(row.BrokeInRound) : "";
            lines.push_back({row.RankText, row.NameText, FormatNumber::AddCommas(row.Purse), row.TotalStakedText,
                             row.TotalGainText, broke});
        }
    }
    // Each column is as wide as its longest cell, header included: under "Rank" the text "1." gets
    // two blanks in front.
    std::vector<size_t> widths(lines.front().size(), 0);
    for (const auto& line : lines)
        for (size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());

    std::string out;
    for (const auto& line : lines) {
        std::string text;
        for (size_t c = 0; c < line.size(); ++c) {
            if (c > 0) text += "  ";
            const std::string pad(widths[c] - line[c].size(), ' ');
            // The name reads left-aligned, the numbers right-aligned.
            text += c == 1 ? line[c] + pad : pad + line[c];
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    }
    return out;
}

std::string BotTestRun::FormatSummary(const Result& result) {
    const bool showdown = result.Mode == GameModes::Showdown;
    const int64_t count = showdown ? result.Matches : result.Rounds;
    const char* unit = showdown ? "matches" : "rounds";
    // A result straight from Collect has 0 seconds, and its rate is given as 0 instead of dividing
    // by it.
    const double rate = result.Seconds > 0 ? static_cast<double>(count) / result.Seconds : 0.0;
    char buffer[200];
    // The seed too, so that a run started without one can be played again.
    std::snprintf(buffer, sizeof buffer, "%lld %s in %.2f s (%.0f %s/s), seed %llu", static_cast<long long>(count),
                  unit, result.Seconds, rate, unit, static_cast<unsigned long long>(result.Seed));
    std::string text = buffer;
    // A stopped run says so: its board holds only the matches played in full.
    if (result.Partial) {
        text = "Partial: stopped after " + std::to_string(count) + " of " + std::to_string(result.Requested) + " " +
               unit + "; " + text;
    }
    return text;
}

// Writes the raw numbers, not the comma-grouped texts, on a single line with the keys in the order
// they are set here. Error and Requested are not written.
std::string BotTestRun::FormatJson(const Result& result) {
    nlohmann::ordered_json json;
    const bool showdown = result.Mode == GameModes::Showdown;
    json["mode"] = ModeName(result.Mode);
    json["seed"] = result.Seed;
    json["partial"] = result.Partial;
    json["matches"] = result.Matches;
    json["rounds"] = result.Rounds;
    json["seconds"] = result.Seconds;
    const int64_t count = showdown ? result.Matches : result.Rounds;
    // The key itself depends on the mode, so a reader has to look at "mode" first.
    json[showdown ? "matches_per_second" : "rounds_per_second"] =
        result.Seconds > 0 ? static_cast<double>(count) / result.Seconds : 0.0;
    // Made an array explicitly, so a board without rows is written as [] and not as null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Row& row : result.Rows) {
        nlohmann::ordered_json line;
        line["rank"] = row.Rank;
        line["name"] = row.NameText;
        line["match_wins"] = row.MatchWins;
        line["total_staked"] = row.TotalStaked;
        line["total_gain"] = row.TotalGain;
        if (!showdown) {
            line["purse"] = row.Purse;
            // The round after which the bot could stake no more; null while it still can.
            line["broke_round"] = row.BrokeInRound ? nlohmann::ordered_json(row.BrokeInRound) : nlohmann::ordered_json();
        }
        rows.push_back(std::move(line));
    }
    json["leaderboard"] = std::move(rows);
    return json.dump();
}

} // namespace holdem
