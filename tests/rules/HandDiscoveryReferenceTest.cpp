#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Random.h"
#include "rules/HandDiscovery.h"
#include "rules/Shuffler.h"
#include "tests/rules/CardText.h"

// Checks the evaluator against a plain brute force: every five-card subset of
// a seven-card set is scored on its own and the best one kept.
namespace holdem {
namespace {

using R = HandRank;

struct Score {
    R rank = R::HighCard;
    std::array<int, 5> key{};     // tie-break ranks, most significant first
    std::array<int, 5> layout{};  // expected ranks of Cards, position by position

    bool operator<(const Score& o) const { return rank != o.rank ? rank < o.rank : key < o.key; }
};

Score ScoreFive(const std::array<const CardModel*, 5>& five) {
    std::array<int, 5> r{};
    for (int i = 0; i < 5; ++i) r[i] = five[i]->Rank_Int();
    std::sort(r.begin(), r.end());
    bool flush = true;
    for (int i = 1; i < 5; ++i) flush = flush && five[i]->Suit == five[0]->Suit;
    bool distinct = true;
    for (int i = 1; i < 5; ++i) distinct = distinct && r[i] != r[i - 1];
    const bool wheel = distinct && r == std::array<int, 5>{2, 3, 4, 5, 14};
    const bool straight = distinct && (r[4] - r[0] == 4 || wheel);

    Score s;
    if (straight) {
        s.rank = flush ? (r[4] == 14 && !wheel ? R::RoyalFlush : R::StraightFlush) : R::Straight;
        s.layout = wheel ? std::array<int, 5>{14, 2, 3, 4, 5} : r;
        s.key = {wheel ? 5 : r[4], 0, 0, 0, 0};
        return s;
    }
    // Groups by count then rank, highest first.
    std::vector<std::pair<int, int>> groups;  // (count, rank)
    for (int i = 0; i < 5;) {
        int j = i;
        while (j < 5 && r[j] == r[i]) ++j;
        groups.emplace_back(j - i, r[i]);
        i = j;
    }
    std::sort(groups.rbegin(), groups.rend());
    int k = 0;
    for (const auto& g : groups) s.key[static_cast<size_t>(k++)] = g.second;
    const auto rep = [](int rank, int n, std::vector<int>& out) { out.insert(out.end(), static_cast<size_t>(n), rank); };
    std::vector<int> lay;
    if (groups[0].first == 4) {
        s.rank = R::Quad;
        rep(groups[0].second, 4, lay);
        lay.push_back(groups[1].second);
    } else if (groups[0].first == 3 && groups[1].first == 2) {
        s.rank = R::FullHouse;
        rep(groups[1].second, 2, lay);
        rep(groups[0].second, 3, lay);
    } else if (flush) {
        s.rank = R::Flush;
        lay.assign(r.begin(), r.end());
        for (int i = 0; i < 5; ++i) s.key[static_cast<size_t>(i)] = r[static_cast<size_t>(4 - i)];
    } else if (groups[0].first == 3) {
        s.rank = R::Trip;
        rep(groups[0].second, 3, lay);
        lay.push_back(groups[2].second);
        lay.push_back(groups[1].second);
    } else if (groups[0].first == 2 && groups[1].first == 2) {
        s.rank = R::TwoPair;
        rep(groups[0].second, 2, lay);
        rep(groups[1].second, 2, lay);
        lay.push_back(groups[2].second);
    } else if (groups[0].first == 2) {
        s.rank = R::Pair;
        rep(groups[0].second, 2, lay);
        for (int g = 3; g >= 1; --g) lay.push_back(groups[static_cast<size_t>(g)].second);
    } else {
        s.rank = R::HighCard;
        lay.assign(r.begin(), r.end());
    }
    std::copy(lay.begin(), lay.end(), s.layout.begin());
    return s;
}

Score BestOfSeven(const CardList& seven) {
    Score best;
    bool any = false;
    std::array<const CardModel*, 5> five{};
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) {
            int k = 0;
            for (int i = 0; i < 7; ++i)
                if (i != a && i != b) five[static_cast<size_t>(k++)] = seven[static_cast<size_t>(i)].get();
            const Score s = ScoreFive(five);
            if (!any || best < s) best = s;
            any = true;
        }
    return best;
}

WinningHand ReferenceWinner(const Score& p, const Score& h) {
    // Equal quads go to the house; kickers never count.
    if (p.rank == R::Quad && h.rank == R::Quad && p.key[0] == h.key[0]) return WinningHand::House;
    if (p < h) return WinningHand::House;
    if (h < p) return WinningHand::Player;
    return WinningHand::Push;
}

void ExpectMatches(const BestHand& best, const Score& ref, const CardList& seven, long deal) {
    ASSERT_EQ(best.BestHandRank, ref.rank) << "deal " << deal << ": " << testing::Text(seven);
    ASSERT_EQ(best.Cards.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(best.Cards[i]->Rank_Int(), ref.layout[i]) << "deal " << deal << " position " << i << ": "
                                                              << testing::Text(seven) << " -> " << testing::Text(best.Cards);
        ASSERT_NE(std::find(seven.begin(), seven.end(), best.Cards[i]), seven.end());
        for (size_t j = 0; j < i; ++j) ASSERT_NE(best.Cards[i], best.Cards[j]);
    }
    if (ref.rank == R::Flush || ref.rank == R::StraightFlush || ref.rank == R::RoyalFlush) {
        for (size_t i = 1; i < 5; ++i) ASSERT_EQ(best.Cards[i]->Suit, best.Cards[0]->Suit);
    }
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
        ExpectMatches(p, rp, seven, deal);
        seven = {house[0], house[1], board[0], board[1], board[2], board[3], board[4]};
        const Score rh = BestOfSeven(seven);
        ExpectMatches(h, rh, seven, deal);

        ASSERT_EQ(HandDiscovery::GetWinner(p, h), ReferenceWinner(rp, rh)) << "deal " << deal;
        ASSERT_EQ(HandDiscovery::GetWinner(h, p), ReferenceWinner(rh, rp)) << "deal " << deal;
        if (rp.rank == R::Quad && rh.rank == R::Quad && rp.key[0] == rh.key[0]) ++quadTies;
        ++seen[static_cast<size_t>(rp.rank)];
    }
    // The deals reach every category but the rarest, and the quad rule at least once.
    for (int r = 0; r <= static_cast<int>(R::StraightFlush); ++r) EXPECT_GT(seen[static_cast<size_t>(r)], 0) << r;
    EXPECT_GT(quadTies, 0);
}

} // namespace
} // namespace holdem
