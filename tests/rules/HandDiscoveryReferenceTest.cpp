#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Random.h"
#include "rules/HandDiscovery.h"
#include "rules/Shuffler.h"
#include "tests/support/CardText.h"

// Checks the evaluator against a plain brute force: every five-card subset of
// a set is scored on its own and the best one kept. Seven cards are a hand with
// the board; eight to sixteen the best possible hand of a Showdown round.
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

// The best of every five-card subset of up to 16 cards.
Score BestOfAll(const CardList& cards) {
    constexpr int kMax = 16;
    const int n = static_cast<int>(cards.size());
    // Sorted once, highest first: every subset taken in order is then sorted too.
    int ranks[kMax], suits[kMax];
    for (int i = 0; i < n && i < kMax; ++i) {
        const int r = cards[static_cast<size_t>(i)]->Rank_Int();
        const int u = cards[static_cast<size_t>(i)]->Suit_Int();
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
    int at[5] = {0, 1, 2, 3, 4};  // the subset's positions, ascending
    while (true) {
        for (int i = 0; i < 5; ++i) {
            r5[i] = ranks[at[i]];
            s5[i] = suits[at[i]];
        }
        const int v = ScoreFive(r5, s5, false, count, rank).value;
        if (v > bestValue) {
            bestValue = v;
            for (int i = 0; i < 5; ++i) {
                bestRanks[i] = r5[i];
                bestSuits[i] = s5[i];
            }
        }
        int i = 4;
        while (i >= 0 && at[i] == n - 5 + i) --i;
        if (i < 0) break;
        ++at[i];
        for (int j = i + 1; j < 5; ++j) at[j] = at[j - 1] + 1;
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
// Besides the ranks per position: every card is one of the input's, none twice,
// and cards of equal rank side by side keep their input order.
bool Matches(const BestHand& best, const Score& ref, const CardList& input) {
    if (best.BestHandRank != ref.rank || best.Cards.size() != 5) return false;
    int previousIndex = -1;
    for (size_t i = 0; i < 5; ++i) {
        const CardRef& card = best.Cards[i];
        if (card->Rank_Int() != ref.layout[i]) return false;
        int index = -1;
        for (size_t k = 0; k < input.size(); ++k)
            if (input[k] == card) index = static_cast<int>(k);
        if (index < 0) return false;
        for (size_t j = 0; j < i; ++j)
            if (best.Cards[j] == card) return false;
        if (i > 0 && best.Cards[i - 1]->Rank == card->Rank && index < previousIndex) return false;
        previousIndex = index;
    }
    const bool flush = ref.rank == R::Flush || ref.rank == R::StraightFlush || ref.rank == R::RoyalFlush;
    for (size_t i = 1; flush && i < 5; ++i)
        if (best.Cards[i]->Suit != best.Cards[0]->Suit) return false;
    return true;
}

std::string Describe(const BestHand& best, const Score& ref, const CardList& input) {
    std::string expected;
    for (int r : ref.layout) expected += std::to_string(r) + " ";
    return testing::Text(input) + " -> " + std::to_string(static_cast<int>(best.BestHandRank)) + ": " +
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
        const Score rp = BestOfAll(seven);
        ASSERT_TRUE(Matches(p, rp, seven)) << "deal " << deal << ": " << Describe(p, rp, seven);
        seven = {house[0], house[1], board[0], board[1], board[2], board[3], board[4]};
        const Score rh = BestOfAll(seven);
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

// A pool of `count` distinct cards, drawn from a part of the deck chosen so that
// what seven cards never hold is common: several suits of five (two or three
// suits only), two quads (few ranks), separate straights (ranks with gaps).
CardList DrawPool(engine::Random& random, const CardList& deck, int count) {
    bool suitIn[4] = {true, true, true, true};
    bool rankIn[15] = {};
    for (int r = 2; r <= 14; ++r) rankIn[r] = true;
    switch (random.Range(0, 5)) {
    case 0: break;  // the whole deck
    case 1: {       // two suits, or three
        const int drop = random.Range(1, 3);
        for (int i = 0; i < drop; ++i) suitIn[random.Range(0, 4)] = false;
        break;
    }
    case 2: {  // five ranks
        for (int r = 2; r <= 14; ++r) rankIn[r] = false;
        for (int kept = 0; kept < 5;) {
            const int r = random.Range(2, 15);
            if (!rankIn[r]) {
                rankIn[r] = true;
                ++kept;
            }
        }
        break;
    }
    case 3: {  // two or three missing ranks split the runs
        const int drop = random.Range(2, 4);
        for (int i = 0; i < drop; ++i) rankIn[random.Range(2, 15)] = false;
        break;
    }
    default: {  // two suits with gaps
        suitIn[random.Range(0, 4)] = false;
        suitIn[random.Range(0, 4)] = false;
        rankIn[random.Range(2, 15)] = false;
        break;
    }
    }
    CardList part;
    for (const CardRef& c : deck)
        if (suitIn[c->Suit_Int()] && rankIn[c->Rank_Int()]) part.push_back(c);
    if (static_cast<int>(part.size()) < count) part = deck;
    for (int i = 0; i < count; ++i)
        std::swap(part[static_cast<size_t>(i)], part[static_cast<size_t>(random.Range(i, static_cast<int>(part.size())))]);
    part.resize(static_cast<size_t>(count));
    return part;
}

// What a pool holds beyond seven cards' reach, to show the pools reach it.
struct PoolShape {
    int flushSuits = 0;  // suits of five or more
    int quads = 0;
    bool separateRuns = false;  // the first complete run is not the highest
};

PoolShape ShapeOf(const CardList& cards) {
    PoolShape shape;
    int suit[4] = {}, rank[15] = {};
    for (const CardRef& c : cards) {
        ++suit[c->Suit_Int()];
        ++rank[c->Rank_Int()];
    }
    for (int s : suit) shape.flushSuits += s >= 5 ? 1 : 0;
    for (int r : rank) shape.quads += r == 4 ? 1 : 0;
    const auto present = [&](int r) { return rank[r == 1 ? 14 : r] > 0; };
    // The first run slides up while the ranks go on; a gap ends it.
    int firstTop = 0, highestTop = 0;
    bool gap = false;
    for (int top = 5; top <= 14; ++top) {
        bool run = true;
        for (int r = top - 4; r <= top; ++r) run = run && present(r);
        if (run) {
            if (!gap) firstTop = top;
            highestTop = top;
        } else if (firstTop != 0) {
            gap = true;
        }
    }
    shape.separateRuns = highestTop > firstTop;
    return shape;
}

TEST(HandDiscoveryReferenceTest, ManyCardsMatchBruteForce) {
    // Plain sets of 8 to 16 cards (split between the two lists at random), and
    // Showdown rounds: three hands, five sleeve cards and the board.
    constexpr long kPools = 12000;
    engine::SeededRandom random(0x8c4d2026);
    const CardList deck = Shuffler::CreateDeck();
    std::array<long, 10> seen{};
    long severalFlushes = 0, twoQuads = 0, separateRuns = 0;
    BestHand previous;
    Score previousRef;
    for (long pool = 0; pool < kPools; ++pool) {
        const bool showdown = pool % 2 == 1;
        const int count = showdown ? 16 : 8 + static_cast<int>((pool / 2) % 9);
        const CardList cards = DrawPool(random, deck, count);
        BestHand best;
        CardList input;  // the cards in the order the evaluation reads them
        if (showdown) {
            const CardList sleeve(cards.begin(), cards.begin() + 5);
            const std::vector<CardList> hands = {{cards[5], cards[6]}, {cards[7], cards[8]}, {cards[9], cards[10]}};
            const CardList board(cards.begin() + 11, cards.end());
            best = HandDiscovery::FindBestHand(hands, sleeve, board);
            input = cards;  // sleeve, hands in order, board
        } else {
            const auto split = static_cast<std::ptrdiff_t>(random.Range(0, count + 1));
            const CardList hand(cards.begin(), cards.begin() + split);
            const CardList board(cards.begin() + split, cards.end());
            best = HandDiscovery::FindBestHand(hand, board);
            input = cards;
        }
        const Score ref = BestOfAll(input);
        ASSERT_TRUE(Matches(best, ref, input)) << "pool " << pool << ": " << Describe(best, ref, input);
        if (pool > 0 && (HandDiscovery::GetWinner(best, previous) != ReferenceWinner(ref, previousRef) ||
                         HandDiscovery::GetWinner(previous, best) != ReferenceWinner(previousRef, ref))) {
            FAIL() << "pool " << pool << ": winner differs for " << Describe(best, ref, input);
        }
        previous = best;
        previousRef = ref;

        const PoolShape shape = ShapeOf(input);
        severalFlushes += shape.flushSuits >= 2 ? 1 : 0;
        twoQuads += shape.quads >= 2 ? 1 : 0;
        separateRuns += shape.separateRuns ? 1 : 0;
        ++seen[static_cast<size_t>(ref.rank)];
    }
    // Each case that seven cards never reach comes up hundreds of times.
    EXPECT_GT(severalFlushes, 300);
    EXPECT_GT(twoQuads, 300);
    EXPECT_GT(separateRuns, 300);
    for (int r = static_cast<int>(R::Straight); r <= static_cast<int>(R::RoyalFlush); ++r)
        EXPECT_GT(seen[static_cast<size_t>(r)], 0) << r;
}

TEST(HandDiscoveryReferenceTest, PlaysTheStraightFlushTheHigherQuadAndTheHigherRun) {
    using testing::Cards;
    using testing::Text;
    // Hearts hold a king-high straight flush while spades come first in suit order.
    const BestHand flush = HandDiscovery::FindBestHand({Cards("Qh Kh"), Cards("3c 4c"), Cards("6d 8d")},
                                                       Cards("2s 5s 7s 9s Js"), Cards("9h Th Jh 4d 2c"));
    EXPECT_EQ(flush.BestHandRank, R::StraightFlush);
    EXPECT_EQ(Text(flush.Cards), "9h Th Jh Qh Kh");

    // Quad tens over quad nines; the kicker is the last of the nines left.
    const BestHand quad = HandDiscovery::FindBestHand(Cards("Td 9c Ts 2s 9d Th 9h 9s Tc"));
    EXPECT_EQ(quad.BestHandRank, R::Quad);
    EXPECT_EQ(Text(quad.Cards), "Td Ts Th Tc 9s");
    EXPECT_EQ(Text(quad.Quad), "Td Ts Th Tc");

    // A wheel and a separate jack-high straight: the jack-high one plays.
    const BestHand straight = HandDiscovery::FindBestHand(Cards("As 2h 3d 4c"), Cards("5s 7h 8d 9c Th Jd"));
    EXPECT_EQ(straight.BestHandRank, R::Straight);
    EXPECT_EQ(Text(straight.Cards), "7h 8d 9c Th Jd");
}

} // namespace
} // namespace holdem
