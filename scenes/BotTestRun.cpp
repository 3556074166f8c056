#include "scenes/BotTestRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "bots/Bot_Base.h"
#include "bots/harness/BotLeaderboardItemView.h"
#include "bots/harness/BotLeaderboardView.h"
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
#include "framework/ui/FormatNumber.h"
#include "scenes/GameTableScene.h"

namespace holdem {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kProgressEvery = 8192; // frames

BotView* FindBotView(engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (auto* view = root->GetComponentInChildren<BotView>()) return view;
    }
    return nullptr;
}

std::string TextOf(const engine::Text* text) { return text ? text->GetText() : std::string(); }

const char* ModeName(GameModes mode) { return mode == GameModes::Showdown ? "showdown" : "sidehustle"; }

} // namespace

BotTestRun::CrossSceneScope::CrossSceneScope() {
    CrossSceneData::ResetForNewRun();
    CrossSceneData::IsBotTest = true;
}

BotTestRun::CrossSceneScope::~CrossSceneScope() { CrossSceneData::ResetForNewRun(); }

BotTestRun::BotTestRun(const Options& options) : _options(options) {
    const uint64_t seed = options.Seed ? *options.Seed : std::random_device{}();
    _runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>(),
                                                 std::make_unique<engine::SeededRandom>(seed));
    engine::Runtime& runtime = *_runtime;
    // A bot test keeps nothing: no preference file of the player is read or written. Sound goes
    // to the silent device, for whatever in the scene plays it.
    runtime.SetService<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>());
    runtime.SetService<engine::AudioSystem>(engine::AudioSystem::Headless(runtime.GetClock()));
    GameTableScene::SharedGameState(runtime).Settings.LoadFromAsset();
    // No stored campaign is read: a campaign run starts the bots from a new campaign's bankroll,
    // held in this run's memory only.
    if (options.Mode == GameModes::SideHustle) {
        CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Reset(CrossSceneData::BankrollStart);
    }
    GameTableScene::Register(runtime.Scenes());
    runtime.Scenes().LoadScene(GameTableScene::Name);
    runtime.Tick(kFrame);

    _view = FindBotView(*runtime.Scenes().ActiveScene());
    if (!_view || !_view->NumMatchesInput || !_view->NumRandBotsInput || !_view->StartBtn) {
        _error = "the table scene has no bot test view";
        _view = nullptr;
        return;
    }
    // A campaign run's count is its rounds: its match never ends.
    const int64_t count = options.Mode == GameModes::Showdown ? options.Matches : options.Rounds;
    if (count < 1 || count > INT32_MAX) {
        _error = "the number of " + std::string(options.Mode == GameModes::Showdown ? "matches" : "rounds") +
                 " must be from 1 to 2147483647";
        return;
    }
    _view->NumMatchesInput->SetText(std::to_string(count));
    _view->NumRandBotsInput->SetText(std::to_string(options.RandomBots));
    if (_view->GameModeDropDown) _view->GameModeDropDown->SetValue(options.Mode == GameModes::Showdown ? 0 : 1);
    _view->StartBtn->Click();
    if (_view->TestState() != TestStates::InProgress) {
        _error = _view->StatusTxt && !_view->StatusTxt->GetText().empty() ? _view->StatusTxt->GetText()
                                                                            : "the bot test did not start";
    }
}

BotTestRun::~BotTestRun() = default;

void BotTestRun::Frame() {
    _runtime->Tick(kFrame);
    ++_frames;
}

bool BotTestRun::Done() const {
    if (!_view || !_error.empty()) return true;
    return _view->TestState() == TestStates::Idle;
}

BotTestRun::Result BotTestRun::Run(const Options& options, const std::function<void(const Progress&)>& progress) {
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    BotTestRun run(options);
    if (!run.Error().empty()) {
        Result failed;
        failed.Mode = options.Mode;
        failed.Error = run.Error();
        return failed;
    }
    const bool showdown = options.Mode == GameModes::Showdown;
    const int64_t total = showdown ? options.Matches : options.Rounds;
    const auto timing = std::chrono::steady_clock::now();
    while (!run.Done()) {
        run.Frame();
        if (progress && run._frames % kProgressEvery == 0) {
            const int64_t done = showdown ? run._view->CompletedMatches() : run._view->CompletedRounds();
            progress({done, total, elapsed()});
        }
    }
    Result result = run.Collect();
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - timing).count();
    return result;
}

BotTestRun::Result BotTestRun::Collect() const {
    Result result;
    result.Mode = _options.Mode;
    result.Error = _error;
    if (!_view) return result;
    result.Frames = _frames;
    result.Matches = _view->CompletedMatches();
    result.Rounds = _view->CompletedRounds();

    const auto& bots = _view->Bots();
    if (_options.Mode == GameModes::Showdown && _view->MatchWinsLeaderboard) {
        // The board as its rows show it; the bots list is in the same order.
        const auto& items = _view->MatchWinsLeaderboard->LineItems();
        for (size_t i = 0; i < items.size() && i < bots.size(); ++i) {
            const BotLeaderboardItemView& item = *items[i];
            const Bot_Base& bot = *bots[i];
            result.Rows.push_back({TextOf(item.RankTxt), TextOf(item.NameTxt), TextOf(item.MatchWinsTxt),
                                   TextOf(item.TotalStakedTxt), TextOf(item.TotalGainTxt), static_cast<int32_t>(i + 1),
                                   bot.MatchWins, bot.Running_Stakes, bot.Running_Gain()});
        }
    } else {
        // No match of a SideHustle run ends, so the board never fills: the bots' running totals instead.
        for (size_t i = 0; i < bots.size(); ++i) {
            const Bot_Base& bot = *bots[i];
            Row row{std::to_string(i + 1) + ".", bot.Name, FormatNumber::AddCommas(bot.MatchWins),
                    FormatNumber::AddCommas(bot.Running_Stakes), FormatNumber::AddCommas(bot.Running_Gain()),
                    static_cast<int32_t>(i + 1), bot.MatchWins, bot.Running_Stakes, bot.Running_Gain()};
            row.Purse = bot.CurrencyAvailable;
            row.BrokeInRound = bot.BrokeInRound;
            result.Rows.push_back(std::move(row));
        }
    }
    return result;
}

std::string BotTestRun::FormatTable(const Result& result) {
    const bool showdown = result.Mode == GameModes::Showdown;
    std::vector<std::vector<std::string>> lines;
    if (showdown) lines.push_back({"Rank", "Name", "Match wins", "Total staked", "Total gain"});
    else lines.push_back({"Rank", "Name", "Purse", "Running stakes", "Running gain", "Broke"});
    for (const Row& row : result.Rows) {
        if (showdown) {
            lines.push_back({row.RankText, row.NameText, row.MatchWinsText, row.TotalStakedText, row.TotalGainText});
        } else {
            const std::string broke = row.BrokeInRound ? "round " + FormatNumber::AddCommas(row.BrokeInRound) : "";
            lines.push_back({row.RankText, row.NameText, FormatNumber::AddCommas(row.Purse), row.TotalStakedText,
                             row.TotalGainText, broke});
        }
    }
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
    const double rate = result.Seconds > 0 ? static_cast<double>(count) / result.Seconds : 0.0;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%lld %s in %.2f s (%.0f %s/s)", static_cast<long long>(count), unit,
                  result.Seconds, rate, unit);
    return buffer;
}

std::string BotTestRun::FormatJson(const Result& result) {
    nlohmann::ordered_json json;
    const bool showdown = result.Mode == GameModes::Showdown;
    json["mode"] = ModeName(result.Mode);
    json["matches"] = result.Matches;
    json["rounds"] = result.Rounds;
    json["seconds"] = result.Seconds;
    const int64_t count = showdown ? result.Matches : result.Rounds;
    json[showdown ? "matches_per_second" : "rounds_per_second"] =
        result.Seconds > 0 ? static_cast<double>(count) / result.Seconds : 0.0;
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
