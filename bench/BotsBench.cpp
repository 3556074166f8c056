// Bot test speed: whole Showdown matches through the real table scene, and the parts a
// match spends its time on.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bots/Bot_Risky.h"
#include "bots/HandStrength.h"
#include "bots/harness/BotView.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/io/MemoryPrefsStore.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "rules/HandDiscovery.h"
#include "rules/RoundData.h"
#include "scenes/BotTestRun.h"

namespace {

using namespace holdem;

// Matches of the default line-up (Risky, ScaredyBot, three random bots), one state per frame.
void BM_ShowdownMatches(benchmark::State& state) {
    BotTestRun::Options options;
    options.Matches = INT32_MAX; // more than a benchmark ever plays
    options.Seed = 1;
    BotTestRun run(options);
    if (!run.Error().empty()) {
        state.SkipWithError(run.Error().c_str());
        return;
    }
    int64_t matches = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        const int32_t target = run.View()->CompletedMatches() + 1;
        while (run.View()->CompletedMatches() < target) {
            run.Frame();
            ++frames;
        }
        ++matches;
    }
    state.SetItemsProcessed(matches);
    state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(matches, 1));
}
BENCHMARK(BM_ShowdownMatches)->Unit(benchmark::kMicrosecond);

// A frame of the bot scene with the harness idle: what the engine and the scene's
// components cost before any bot acts.
void BM_IdleBotSceneFrame(benchmark::State& state) {
    BotTestRun::Options options;
    options.Matches = 1;
    options.Seed = 1;
    BotTestRun run(options);
    while (!run.Done()) run.Frame();
    for (auto _ : state) run.Frame();
}
BENCHMARK(BM_IdleBotSceneFrame);

// One river smart swap of all three hands of one bot, each time on another dealt round, so
// every pair is weighed afresh (in a match the second cheating bot finds most pairs already
// weighed on the same board).
void BM_SmartSwap3Hands(benchmark::State& state) {
    CrossSceneData::ResetForNewRun();
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(), std::make_unique<engine::SeededRandom>(3));
    runtime.SetService<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>());
    GameState gameState;
    gameState.Raise_NewGame();
    constexpr size_t kRounds = 64;
    gameState.RoundInfo.assign(kRounds, RoundData(gameState.Settings));
    std::vector<std::unique_ptr<Bot_Risky>> bots;
    for (size_t r = 0; r < kRounds; ++r) {
        RoundData& round = gameState.RoundInfo[r];
        round.DealDeck();
        auto bot = std::make_unique<Bot_Risky>(gameState);
        bot->NewMatch();
        for (const CardList& hand : round.PlayerHands) bot->CheatedPlayerHands.push_back(CardModel::CloneList(hand));
        bots.push_back(std::move(bot));
    }
    size_t i = 0;
    for (auto _ : state) {
        const size_t r = i++ % kRounds;
        gameState.CurrentRoundNum = static_cast<int32_t>(r + 1);
        bots[r]->SmartCardSwapCheat_2Card();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SmartSwap3Hands);

// The strength number against the full evaluation and comparison it stands for.
void BM_StrengthOfSevenCards(benchmark::State& state) {
    CrossSceneData::ResetForNewRun();
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(), std::make_unique<engine::SeededRandom>(5));
    runtime.SetService<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>());
    GameState gameState;
    gameState.Raise_NewGame();
    RoundData& round = gameState.CurrentRound();
    for (auto _ : state) {
        auto s = HandStrength::Of(round.PlayerHands[0], round.CommunityCards);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StrengthOfSevenCards);

void BM_DealDeck(benchmark::State& state) {
    CrossSceneData::ResetForNewRun();
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(), std::make_unique<engine::SeededRandom>(9));
    runtime.SetService<engine::PrefsStore>(std::make_unique<engine::MemoryPrefsStore>());
    GameState gameState;
    gameState.Raise_NewGame();
    for (auto _ : state) gameState.CurrentRound().DealDeck();
}
BENCHMARK(BM_DealDeck);

} // namespace
