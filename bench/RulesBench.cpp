#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "flow/CrossSceneData.h"
#include "rules/HandDiscovery.h"
#include "rules/RoundData.h"
#include "rules/Shuffler.h"

namespace {

using namespace holdem;

// Seven-card deals drawn once from a fixed seed: two hole cards and a board each.
struct Deal {
    CardList Hand;
    CardList Board;
};

const std::vector<Deal>& Pool() {
    static const std::vector<Deal> pool = [] {
        constexpr size_t kDeals = 131072;  // at least 100,000 sets, a power of two for cheap wrapping
        engine::SeededRandom random(20261223);
        const CardList deck = Shuffler::CreateDeck();
        std::vector<Deal> deals;
        deals.reserve(kDeals);
        std::vector<int> order(52);
        for (size_t d = 0; d < kDeals; ++d) {
            for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
            for (int i = 0; i < 7; ++i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(i, 52))]);
            // Each list is allocated once at its final size, hand then board, so
            // one deal's cards sit side by side and the pool streams through memory
            // in order, as the cards of a real round would.
            Deal deal;
            deal.Hand.reserve(2);
            deal.Board.reserve(5);
            for (int i = 0; i < 2; ++i) deal.Hand.push_back(deck[static_cast<size_t>(order[static_cast<size_t>(i)])]);
            for (int i = 2; i < 7; ++i) deal.Board.push_back(deck[static_cast<size_t>(order[static_cast<size_t>(i)])]);
            deals.push_back(std::move(deal));
        }
        return deals;
    }();
    return pool;
}

void BM_FindBestHand7(benchmark::State& state) {
    const auto& pool = Pool();
    size_t i = 0;
    for (auto _ : state) {
        const Deal& d = pool[i++ & (pool.size() - 1)];
        BestHand best = HandDiscovery::FindBestHand(d.Hand, d.Board);
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindBestHand7);

void BM_GetWinner(benchmark::State& state) {
    const auto& pool = Pool();
    std::vector<BestHand> hands;
    constexpr size_t kHands = 4096;  // small enough to stay in cache: measures the comparison, not memory
    hands.reserve(kHands);
    for (size_t i = 0; i < kHands; ++i) hands.push_back(HandDiscovery::FindBestHand(pool[i].Hand, pool[i].Board));
    size_t i = 0;
    for (auto _ : state) {
        const WinningHand w = HandDiscovery::GetWinner(hands[i & (kHands - 1)], hands[(i * 7 + 3) & (kHands - 1)]);
        benchmark::DoNotOptimize(w);
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GetWinner);

// The best possible hand of a Showdown round: five sleeve cards, three hands and the board.
void BM_FindBestHandShowdown(benchmark::State& state) {
    struct Round {
        std::vector<CardList> Hands;
        CardList Sleeve;
        CardList Board;
    };
    constexpr size_t kRounds = 16384;
    std::vector<Round> rounds;
    rounds.reserve(kRounds);
    engine::SeededRandom random(20261224);
    const CardList deck = Shuffler::CreateDeck();
    std::vector<int> order(52);
    for (size_t r = 0; r < kRounds; ++r) {
        for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
        for (int i = 0; i < 16; ++i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(i, 52))]);
        const auto card = [&](int i) { return deck[static_cast<size_t>(order[static_cast<size_t>(i)])]; };
        Round round;
        for (int i = 0; i < 5; ++i) round.Sleeve.push_back(card(i));
        for (int h = 0; h < 3; ++h) round.Hands.push_back({card(5 + 2 * h), card(6 + 2 * h)});
        for (int i = 11; i < 16; ++i) round.Board.push_back(card(i));
        rounds.push_back(std::move(round));
    }
    size_t i = 0;
    for (auto _ : state) {
        const Round& r = rounds[i++ & (kRounds - 1)];
        BestHand best = HandDiscovery::FindBestHand(r.Hands, r.Sleeve, r.Board);
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindBestHandShowdown);

// One whole Showdown round with the default parameters: shuffle, deal, evaluate and score.
void BM_WholeRound(benchmark::State& state) {
    CrossSceneData::ResetForNewRun();
    engine::SeededRandom random(7);
    engine::Random* previous = engine::SetCurrentRandom(&random);
    const DownloadableSettings settings;
    RoundData round(settings);
    for (auto _ : state) {
        round.DealDeck();
        round.CalulateHandResults();
        benchmark::DoNotOptimize(round.Returned());
    }
    engine::SetCurrentRandom(previous);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_WholeRound);

} // namespace
