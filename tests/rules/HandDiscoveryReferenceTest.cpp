#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Random.h"
#include "rules/HandDiscovery.h"
#include "rules/Shuffler.h"
#include "tests/support/CardText.h"

// Checks the evaluator against a plain brute force: every five-card subset of
// a seven-card set is scored on its own and the best one kept.
namespace holdem {
namespace {

using R = HandRank;

// Kept plain (fixed arrays, no library calls) so it stays quick in unoptimised sanitizer builds.
struct Score {
    R rank = R::HighCard;
    int value = 0;          // category, then the tie-break ranks, packed: larger is better
    int layout[5] = {};     // expected ranks of Cards, position by position
};

void LayOut(Score& s, const int* desc, const int* rank);

// Scores five cards given as ranks (highest first) and suits; with `layout`
// also lays out the ranks the evaluator should return.
Score ScoreFive(const int* desc, const int* suits, bool layout, int* count, int* rank) {
    const bool flush = suits[0] == suits[1] && suits[0] == suits[2] && suits[0] == suits[3] && suits[0] == suits[4];
    const bool distinct = desc[0] != desc[1] && desc[1] != desc[2] && desc[2] != desc[3] && desc[3] != desc[4];
    const bool wheel = distinct && desc[0] == 14 && desc[1] == 5 && desc[4] == 2;
    const bool straight = distinct && (desc[0] - desc[4] == 4 || wheel);

    Score s;
    if (straight) {
        s.rank = flush ? (desc[0] == 14 && !wheel ? R::RoyalFlush : R::StraightFlush) : R::Straight;
        s.value = static_cast<int>(s.rank) * 1048576 + (wheel ? 5 : desc[0]) * 65536;
        if (layout)
            for (int i = 0; i < 5; ++i) s.layout[i] = wheel ? (i == 0 ? 14 : i + 1) : desc[4 - i];
        return s;
    }
    // Groups of equal ranks, by size then rank, highest first.
    int n = 0;
    for (int i = 0; i < 5;) {
        int j = i;
        while (j < 5 && desc[j] == desc[i]) ++j;
        count[n] = j - i;
        rank[n] = desc[i];
        ++n;
        i = j;
    }
    for (int i = 1; i < n; ++i) {
        const int c = count[i], r = rank[i];
        int j = i - 1;
        while (j >= 0 && count[j] < c) {
            count[j + 1] = count[j];
            rank[j + 1] = rank[j];
            --j;
        }
        count[j + 1] = c;
        rank[j + 1] = r;
    }
    if (count[0] == 4) s.rank = R::Quad;
    else if (count[0] == 3 && count[1] == 2) s.rank = R::FullHouse;
    else if (flush) s.rank = R::Flush;
    else if (count[0] == 3) s.rank = R::Trip;
    else if (count[0] == 2 && count[1] == 2) s.rank = R::TwoPair;
    else if (count[0] == 2) s.rank = R::Pair;
    else s.rank = R::HighCard;
    const int* keys = s.rank == R::Flush ? desc : rank;
    const int keyCount = s.rank == R::Flush ? 5 : n;
    s.value = static_cast<int>(s.rank);
    for (int i = 0; i < 5; ++i) s.value = s.value * 16 + (i < keyCount ? keys[i] : 0);
    if (layout) LayOut(s, desc, rank);
    return s;
}

// The ranks of Cards per category, position by position.
void LayOut(Score& s, const int* desc, const int* rank) {
    int k = 0;
    int order[5][2] = {};  // (rank, times) in layout order
    int parts = 0;
    switch (s.rank) {
    case R::Quad: parts = 2; order[0][0] = rank[0]; order[0][1] = 4; order[1][0] = rank[1]; order[1][1] = 1; break;
    case R::FullHouse: parts = 2; order[0][0] = rank[1]; order[0][1] = 2; order[1][0] = rank[0]; order[1][1] = 3; break;
    case R::Trip:
        parts = 3; order[0][0] = rank[0]; order[0][1] = 3; order[1][0] = rank[2]; order[1][1] = 1;
        order[2][0] = rank[1]; order[2][1] = 1; break;
    case R::TwoPair:
        parts = 3; order[0][0] = rank[0]; order[0][1] = 2; order[1][0] = rank[1]; order[1][1] = 2;
        order[2][0] = rank[2]; order[2][1] = 1; break;
    case R::Pair:
        parts = 4; order[0][0] = rank[0]; order[0][1] = 2;
        for (int i = 1; i < 4; ++i) { order[i][0] = rank[4 - i]; order[i][1] = 1; }
        break;
    default:
        parts = 5;
        for (int i = 0; i < 5; ++i) { order[i][0] = desc[4 - i]; order[i][1] = 1; }
        break;
    }
    for (int p = 0; p < parts; ++p)
        for (int t = 0; t < order[p][1]; ++t) s.layout[k++] = order[p][0];
}

Score BestOfSeven(const CardList& seven) {
    // Sorted once, highest first: every subset taken in order is then sorted too.
    int ranks[7], suits[7];
    for (int i = 0; i < 7; ++i) {
        const int r = seven[static_cast<size_t>(i)]->Rank_Int();
        const int u = seven[static_cast<size_t>(i)]->Suit_Int();
        int j = i - 1;
        while (j >= 0 && ranks[j] < r) {
            ranks[j + 1] = ranks[j];
            suits[j + 1] = suits[j];
            --j;
        }
        ranks[j + 1] = r;
        suits[j + 1] = u;
    }
    int bestValue = -1;
    int bestRanks[5] = {}, bestSuits[5] = {};
    int r5[5], s5[5];
    int count[5], rank[5];  // scratch for the scorer, kept out of its frame
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) {
            int k = 0;
            for (int i = 0; i < 7; ++i)
                if (i != a && i != b) {
                    r5[k] = ranks[i];
                    s5[k] = suits[i];
                    ++k;
                }
            const int v = ScoreFive(r5, s5, false, count, rank).value;
            if (v > bestValue) {
                bestValue = v;
                for (int i = 0; i < 5; ++i) {
                    bestRanks[i] = r5[i];
                    bestSuits[i] = s5[i];
                }
            }
        }
    return ScoreFive(bestRanks, bestSuits, true, count, rank);
}

WinningHand ReferenceWinner(const Score& p, const Score& h) {
    // Equal quads go to the house; kickers never count.
    if (p.rank == R::Quad && h.rank == R::Quad && p.layout[0] == h.layout[0]) return WinningHand::House;
    if (p.value < h.value) return WinningHand::House;
    if (h.value < p.value) return WinningHand::Player;
    return WinningHand::Push;
}

// Plain checks, one assertion per hand: the loop runs in sanitizer builds too.
bool Matches(const BestHand& best, const Score& ref, const CardList& seven) {
    if (best.BestHandRank != ref.rank || best.Cards.size() != 5) return false;
    for (size_t i = 0; i < 5; ++i) {
        const CardRef& card = best.Cards[i];
        if (card->Rank_Int() != ref.layout[i]) return false;
        bool fromInput = false;
        for (const CardRef& c : seven) fromInput = fromInput || c == card;
        if (!fromInput) return false;
        for (size_t j = 0; j < i; ++j)
            if (best.Cards[j] == card) return false;
    }
    const bool flush = ref.rank == R::Flush || ref.rank == R::StraightFlush || ref.rank == R::RoyalFlush;
    for (size_t i = 1; flush && i < 5; ++i)
        if (best.Cards[i]->Suit != best.Cards[0]->Suit) return false;
    return true;
}

std::string Describe(const BestHand& best, const Score& ref, const CardList& seven) {
    std::string expected;
    for (int r : ref.layout) expected += std::to_string(r) + " ";
    return testing::Text(seven) + " -> " + std::to_string(static_cast<int>(best.BestHandRank)) + ": " +
           testing::Text(best.Cards) + "; expected " + std::to_string(static_cast<int>(ref.rank)) + ": " + expected;
}

TEST(HandDiscoveryReferenceTest, MatchesBruteForceOverRandomDeals) {
    constexpr long kDeals = 200000;
    engine::SeededRandom random(0x5eed2026);
    const CardList deck = Shuffler::CreateDeck();
    std::array<int, 52> order{};
    std::array<long, 10> seen{};
    long quadTies = 0;
    CardList player(2), house(2), board(5), seven(7);
    for (long deal = 0; deal < kDeals; ++deal) {
        for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
        for (int i = 0; i < 9; ++i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(i, 52))]);
        const auto card = [&](int i) { return deck[static_cast<size_t>(order[static_cast<size_t>(i)])]; };
        for (int i = 0; i < 5; ++i) board[static_cast<size_t>(i)] = card(i);
        player = {card(5), card(6)};
        house = {card(7), card(8)};

        const BestHand p = HandDiscovery::FindBestHand(player, board);
        const BestHand h = HandDiscovery::FindBestHand(house, board);
        seven = {player[0], player[1], board[0], board[1], board[2], board[3], board[4]};
        const Score rp = BestOfSeven(seven);
        ASSERT_TRUE(Matches(p, rp, seven)) << "deal " << deal << ": " << Describe(p, rp, seven);
        seven = {house[0], house[1], board[0], board[1], board[2], board[3], board[4]};
        const Score rh = BestOfSeven(seven);
        ASSERT_TRUE(Matches(h, rh, seven)) << "deal " << deal << ": " << Describe(h, rh, seven);

        if (HandDiscovery::GetWinner(p, h) != ReferenceWinner(rp, rh) ||
            HandDiscovery::GetWinner(h, p) != ReferenceWinner(rh, rp)) {
            FAIL() << "deal " << deal << ": winner differs for " << Describe(p, rp, seven);
        }
        if (rp.rank == R::Quad && rh.rank == R::Quad && rp.layout[0] == rh.layout[0]) ++quadTies;
        ++seen[static_cast<size_t>(rp.rank)];
    }
    // The deals reach every category but the rarest, and the quad rule at least once.
    for (int r = 0; r <= static_cast<int>(R::StraightFlush); ++r) EXPECT_GT(seen[static_cast<size_t>(r)], 0) << r;
    EXPECT_GT(quadTies, 0);
}

} // namespace
} // namespace holdem
