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

// Restores the cross-scene data however the run ends.
struct CrossSceneScope {
    CrossSceneScope() {
        CrossSceneData::ResetForNewRun();
        CrossSceneData::IsBotTest = true;
    }
    ~CrossSceneScope() { CrossSceneData::ResetForNewRun(); }
};

const char* ModeName(GameModes mode) { return mode == GameModes::Showdown ? "showdown" : "sidehustle"; }

} // namespace

BotTestRun::Result BotTestRun::Run(const Options& options, const std::function<void(const Progress&)>& progress) {
    Result result;
    result.Mode = options.Mode;
    CrossSceneScope crossScene;

    const uint64_t seed = options.Seed ? *options.Seed : std::random_device{}();
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(), std::make_unique<engine::SeededRandom>(seed));
    // A bot test keeps nothing: no preference file of the player is read or written.
    runtime.SetService<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>());
    GameTableScene::SharedGameState(runtime).Settings.LoadFromAsset();
    GameTableScene::Register(runtime.Scenes());
    runtime.Scenes().LoadScene(GameTableScene::Name);
    runtime.Tick(kFrame);

    BotView* view = FindBotView(*runtime.Scenes().ActiveScene());
    if (!view || !view->NumMatchesInput || !view->NumRandBotsInput || !view->StartBtn) {
        result.Error = "the table scene has no bot test view";
        return result;
    }
    view->NumMatchesInput->SetText(std::to_string(options.Matches));
    view->NumRandBotsInput->SetText(std::to_string(options.RandomBots));
    if (view->GameModeDropDown) view->GameModeDropDown->SetValue(options.Mode == GameModes::Showdown ? 0 : 1);
    view->StartBtn->Click();
    if (view->TestState() != TestStates::InProgress) {
        result.Error = view->StatusTxt ? view->StatusTxt->GetText() : "the bot test did not start";
        return result;
    }

    const bool showdown = options.Mode == GameModes::Showdown;
    const int64_t total = showdown ? options.Matches : options.Rounds;
    const auto done = [&] {
        return showdown ? view->TestState() == TestStates::Idle : view->CompletedRounds() >= options.Rounds;
    };
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    uint64_t frames = 0;
    while (!done()) {
        runtime.Tick(kFrame);
        ++frames;
        if (progress && frames % kProgressEvery == 0) {
            progress({showdown ? view->CompletedMatches() : view->CompletedRounds(), total, elapsed()});
        }
    }
    result.Seconds = elapsed();
    result.Frames = frames;
    result.Matches = view->CompletedMatches();
    result.Rounds = view->CompletedRounds();

    const auto& bots = view->Bots();
    if (showdown && view->MatchWinsLeaderboard) {
        // The board as its rows show it; the bots list is in the same order.
        const auto& items = view->MatchWinsLeaderboard->LineItems();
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
            result.Rows.push_back({std::to_string(i + 1) + ".", bot.Name, FormatNumber::AddCommas(bot.MatchWins),
                                   FormatNumber::AddCommas(bot.Running_Stakes),
                                   FormatNumber::AddCommas(bot.Running_Gain()), static_cast<int32_t>(i + 1),
                                   bot.MatchWins, bot.Running_Stakes, bot.Running_Gain()});
        }
    }
    return result;
}

std::string BotTestRun::FormatTable(const Result& result) {
    const bool showdown = result.Mode == GameModes::Showdown;
    std::vector<std::vector<std::string>> lines;
    if (showdown) lines.push_back({"Rank", "Name", "Match wins", "Total staked", "Total gain"});
    else lines.push_back({"Rank", "Name", "Running stakes", "Running gain"});
    for (const Row& row : result.Rows) {
        if (showdown) lines.push_back({row.RankText, row.NameText, row.MatchWinsText, row.TotalStakedText, row.TotalGainText});
        else lines.push_back({row.RankText, row.NameText, row.TotalStakedText, row.TotalGainText});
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
        rows.push_back(std::move(line));
    }
    json["leaderboard"] = std::move(rows);
    return json.dump();
}

} // namespace holdem
