#include <gtest/gtest.h>

#include "rules/HandDiscovery.h"
#include "tests/support/CardText.h"

namespace holdem {
namespace {

using testing::Card;
using testing::Cards;
using testing::Text;
using R = HandRank;
using W = WinningHand;

struct EvalCase {
    const char* hand;
    const char* board;
    R rank;
    const char* cards;  // the expected layout, card by card (suits show which object was chosen)
};

void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.hand << " | " << c.board; }

class FindBestHandLayout : public ::testing::TestWithParam<EvalCase> {};

TEST_P(FindBestHandLayout, CategoryAndCardsPerLayout) {
    const EvalCase& c = GetParam();
    const CardList hand = Cards(c.hand);
    const CardList board = Cards(c.board);
    const BestHand best = HandDiscovery::FindBestHand(hand, board);
    EXPECT_EQ(best.BestHandRank, c.rank);
    EXPECT_EQ(Text(best.Cards), c.cards);
    // The result holds the caller's own card objects.
    for (const CardRef& card : best.Cards) {
        const bool fromInput = std::find(hand.begin(), hand.end(), card) != hand.end() ||
                               std::find(board.begin(), board.end(), card) != board.end();
        EXPECT_TRUE(fromInput) << Text(*card);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FindBestHandLayout,
    ::testing::Values(
        EvalCase{"As 2h", "3d 4c 5s Kd 9h", R::Straight, "As 2h 3d 4c 5s"},
        EvalCase{"As Ah", "2d 3c 4h 5s 9d", R::Straight, "Ah 2d 3c 4h 5s"},  // the last ace plays low
        EvalCase{"4s 5h", "6d 7c 8s 9h Td", R::Straight, "6d 7c 8s 9h Td"},
        EvalCase{"5h 6d", "7s 7h 7c 8d 9s", R::Straight, "5h 6d 7s 8d 9s"},
        EvalCase{"Ts Js", "Qs Ks As 2h 3d", R::RoyalFlush, "Ts Js Qs Ks As"},
        EvalCase{"As 2s", "3s 4s 5s 9h Kd", R::StraightFlush, "As 2s 3s 4s 5s"},
        EvalCase{"7s 7h", "7d 7c Kd 2s Ks", R::Quad, "7s 7h 7d 7c Ks"},  // kicker: the last of the top rank
        EvalCase{"9s 9h", "9d 4s 4h 4d Ac", R::FullHouse, "4s 4h 9s 9h 9d"},
        EvalCase{"2h 5h", "7h 9h Jh Kh 3s", R::Flush, "5h 7h 9h Jh Kh"},
        EvalCase{"8s 8h", "8d Ac 2d 5h Kc", R::Trip, "8s 8h 8d Kc Ac"},
        EvalCase{"Kh Kd", "8s 8c Qs Qd 3h", R::TwoPair, "Kh Kd Qs Qd 8c"},  // kicker from the dropped pair
        EvalCase{"Qs Qh", "2c 5d 9h Jc 3s", R::Pair, "Qs Qh 5d 9h Jc"},
        EvalCase{"As Kd", "9c 7h 5s 3d 2c", R::HighCard, "5s 7h 9c Kd As"},
        EvalCase{"As Kd", "9c 7h 5s", R::HighCard, "5s 7h 9c Kd As"}));  // five cards in all

TEST(HandDiscoveryTest, SetsFieldsPerCategory) {
    const BestHand full = HandDiscovery::FindBestHand(Cards("9s 9h"), Cards("9d 4s 4h 4d Ac"));
    EXPECT_EQ(Text(full.Trips), "9s 9h 9d");
    ASSERT_EQ(full.Pairs.size(), 1u);
    EXPECT_EQ(full.Pairs.begin()->first, 4);
    EXPECT_EQ(Text(full.Pairs.begin()->second), "4s 4h");
    EXPECT_TRUE(full.Quad.empty());

    const BestHand two = HandDiscovery::FindBestHand(Cards("Kh Kd"), Cards("8s 8c Qs Qd 3h"));
    ASSERT_EQ(two.Pairs.size(), 2u);
    EXPECT_EQ(two.Pairs.begin()->first, 12);  // ascending: the lowest pair first
    EXPECT_EQ((two.Pairs.begin() + 1)->first, 13);
    EXPECT_FALSE(two.Pairs.contains(8));

    const BestHand quad = HandDiscovery::FindBestHand(Cards("7s 7h"), Cards("7d 7c Kd 2s Ks"));
    EXPECT_EQ(Text(quad.Quad), "7s 7h 7d 7c");
    EXPECT_TRUE(quad.Trips.empty());
    EXPECT_TRUE(quad.Pairs.empty());
}

TEST(HandDiscoveryTest, HandRankNames) {
    const struct { const char* hand; const char* board; const char* name; } cases[] = {
        {"As Kd", "9c 7h 5s 3d 2c", "Ace high"}, {"Ts 8d", "7c 5h 4s 3d 2c", "10 high"},
        {"Qs Qh", "2c 5d 9h Jc 3s", "Pair"},     {"Kh Kd", "8s 8c Qs 2d 3h", "Two Pair"},
        {"8s 8h", "8d Ac 2d 5h Kc", "Trips"},    {"4s 5h", "6d 7c 8s 2h 2d", "Straight"},
        {"2h 5h", "7h 9h Jh Kc 3s", "Flush"},     {"9s 9h", "9d 4s 4h Kd Ac", "Full House"},
        {"7s 7h", "7d 7c Kd 2s 3s", "Quad"},      {"9s Ts", "Js Qs Ks 2h 3d", "Straight Flush"},
        {"Ts Js", "Qs Ks As 2h 3d", "Royal Flush"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandDiscovery::FindBestHand(Cards(c.hand), Cards(c.board)).HandRankString(), c.name) << c.hand;
    }
}

TEST(HandDiscoveryTest, WinnerTieBreaks) {
    const struct { const char* player; const char* house; const char* board; W winner; } cases[] = {
        {"As 2h", "6c 2d", "3d 4c 5s Kd 9h", W::House},   // the five-high straight loses to six high
        {"As 2h", "Ad 2c", "3d 4c 5s Kd 9h", W::Push},    // two five-high straights
        {"Ts Js", "Th Jh", "Qs Ks As Qh Kh", W::Player},  // the category decides first
        {"Ac 2d", "Kh 3c", "9s 9h 9d 9c 5h", W::House},   // board quads: the house, whatever the kicker
        {"Ac Kd", "2c 3d", "Qs Qh Qd 7c 7h", W::Push},    // equal full houses push, other cards ignored
        {"Kd 2c", "Jd 3c", "8s 8h 8c Qd 4s", W::Player},  // equal trips: the higher kicker first
        {"Ad 2c", "Ac 3c", "8s 8h 8c Qd 4s", W::Push},    // ...then the second (Q over 4 both)
        {"Kc 2h", "Qc 5d", "Ks Qs 5c 2d 7h", W::Player},  // two pair: the higher pairs decide first
        {"2h 3h", "4h 6c", "8h 9h Th Js Kh", W::House},   // flushes compare from the highest card down
        {"Ah Kc", "Qh Jc", "5h 7h 9h 2s 3h", W::Player},
        {"Kc 2d", "Kd 3h", "Ks 9h 7c 5d 4s", W::Push},    // pair: equal kickers K-9-7 from the board
        {"Kc Qd", "Kd Jh", "Ks 9h 7c 5d 4s", W::Player},
    };
    for (const auto& c : cases) {
        const CardList board = Cards(c.board);
        const BestHand p = HandDiscovery::FindBestHand(Cards(c.player), board);
        const BestHand h = HandDiscovery::FindBestHand(Cards(c.house), board);
        EXPECT_EQ(HandDiscovery::GetWinner(p, h), c.winner) << c.player << " vs " << c.house << " on " << c.board;
    }
}

TEST(HandDiscoveryTest, RoyalFlushesAlwaysPush) {
    const BestHand a = HandDiscovery::FindBestHand(Cards("Ts Js Qs Ks As"));
    const BestHand b = HandDiscovery::FindBestHand(Cards("Th Jh Qh Kh Ah"));
    ASSERT_EQ(a.BestHandRank, R::RoyalFlush);
    EXPECT_EQ(HandDiscovery::GetWinner(a, b), W::Push);
    EXPECT_EQ(HandDiscovery::GetWinner(a, a), W::Push);
}

TEST(HandDiscoveryTest, StraightSearchTakesTheFirstCompleteRun) {
    const auto nine = HandDiscovery::GetStraight_Best5Cards(Cards("2s 3h 4d 5c 7s 8h 9d Tc Js"));
    ASSERT_TRUE(nine);
    EXPECT_EQ(Text(*nine), "7s 8h 9d Tc Js");
    const auto ten = HandDiscovery::GetStraight_Best5Cards(Cards("2s 3h 4d 5c 9s Th Jd Qc Ks Ah"));
    ASSERT_TRUE(ten);
    EXPECT_EQ(Text(*ten), "Ah 2s 3h 4d 5c");
    EXPECT_FALSE(HandDiscovery::GetStraight_Best5Cards(Cards("2s 3h 4d 5c")));
    EXPECT_FALSE(HandDiscovery::GetStraight_Best5Cards(Cards("2s 3h 4d 5c 7d 8c")));
}

TEST(HandDiscoveryTest, ListHelpers) {
    const CardList cards = Cards("2h 5h 7s 7h 7d 7c 9h");
    const auto draw = HandDiscovery::GetFlushCards(cards, 4);
    ASSERT_TRUE(draw);
    EXPECT_EQ(Text(*draw), "2h 5h 7h 9h");
    EXPECT_FALSE(HandDiscovery::GetFlushCards(cards));

    const auto trips = HandDiscovery::GetCardSets(cards, 3);
    ASSERT_TRUE(trips);
    ASSERT_EQ(trips->size(), 1u);
    EXPECT_EQ(Text(trips->at(7)), "7s 7h 7d");  // the fourth seven starts a new group
    const auto pairs = HandDiscovery::GetCardSets(cards, 2);
    ASSERT_TRUE(pairs);
    EXPECT_EQ(Text(pairs->at(7)), "7s 7h");
    EXPECT_FALSE(HandDiscovery::GetCardSets(Cards("2h 3h"), 2));
    EXPECT_FALSE(HandDiscovery::GetCardSets(Cards("2h"), 2));

    CardList base = cards;
    const CardList strip = {cards[2], cards[3]};
    HandDiscovery::StripSet(base, &strip);
    EXPECT_EQ(Text(base), "2h 5h 7d 7c 9h");
    HandDiscovery::StripSet(base, nullptr);
    EXPECT_EQ(base.size(), 5u);
    const CardList lookalike = Cards("2h");
    HandDiscovery::StripSet(base, &lookalike);  // identity, not value
    EXPECT_EQ(base.size(), 5u);

    EXPECT_EQ(Text(HandDiscovery::CombineSets(Cards("2h 3d"), Cards("4c"))), "2h 3d 4c");
    const auto quad = HandDiscovery::GetQuad(Cards("2h 7s 7h 7d 7c 9h"));
    ASSERT_TRUE(quad);
    EXPECT_EQ(Text(*quad), "7s 7h 7d 7c");
    EXPECT_FALSE(HandDiscovery::GetQuad(Cards("7s 7h 7d 9h")));
    EXPECT_EQ(Text(*HandDiscovery::GetHighCard(cards)), "9h");
    EXPECT_EQ(HandDiscovery::GetHighCard(CardList{}), nullptr);
}

TEST(HandDiscoveryTest, EvaluationLeavesTheInputAlone) {
    const CardList hand = Cards("Kh 2d");
    const CardList board = Cards("Ks 9h 2c 5d 4s");
    const std::string before = Text(hand) + "|" + Text(board);
    (void)HandDiscovery::FindBestHand(hand, board);
    EXPECT_EQ(Text(hand) + "|" + Text(board), before);
}

TEST(HandDiscoveryTest, ManyCardsTakeTheBestOfEachKind) {
    // Sleeve cards first, then each player hand, then the community cards.
    const std::vector<CardList> hands = {Cards("Kh Kd"), Cards("3c 4d")};
    const BestHand pooled = HandDiscovery::FindBestHand(hands, Cards("Ks"), Cards("2s 2h 9d Qc Jc"));
    EXPECT_EQ(pooled.BestHandRank, R::FullHouse);
    EXPECT_EQ(Text(pooled.Cards), "2s 2h Ks Kh Kd");

    const struct { const char* cards; R rank; const char* layout; } cases[] = {
        // of two suits with five cards, the better flush
        {"2s 4s 6s 8s Ts 3h 5h 9h Jh Kh Ah", R::Flush, "5h 9h Jh Kh Ah"},
        // equal flushes: the first suit in suit order
        {"2h 4h 6h 8h Th 2s 4s 6s 8s Ts", R::Flush, "2s 4s 6s 8s Ts"},
        // a straight flush in the second suit beats the first suit's flush
        {"2s 4s 6s 8s Ts 3h 4h 5h 6h 7h", R::StraightFlush, "3h 4h 5h 6h 7h"},
        // of two straight flushes, the higher
        {"As 2s 3s 4s 5s 9h Th Jh Qh Kh", R::StraightFlush, "9h Th Jh Qh Kh"},
        // of separate straights, the higher
        {"2s 3h 4d 5c 6s 8h 9d Tc Js Qh", R::Straight, "8h 9d Tc Js Qh"},
        // the highest of two quads, and the highest card left as kicker
        {"9s 9h 9d 9c 4s 4h 4d 4c Ad", R::Quad, "9s 9h 9d 9c Ad"},
        {"9s 9h 9d 9c 4s 4h 4d 4c 2d", R::Quad, "9s 9h 9d 9c 4c"},
        // four pairs: the two highest pairs and the highest remaining card
        {"2s 2h 5s 5h 9s 9h Qs Qh Kd 7c", R::TwoPair, "Qs Qh 9s 9h Kd"},
        {"2s 2h 5s 5h 9s 9h Qs Qh 3d", R::TwoPair, "Qs Qh 9s 9h 5h"},
        // three pairs: the lowest drops out but may give the kicker
        {"2s 2h 5s 5h 9s 9h 3d 4c", R::TwoPair, "9s 9h 5s 5h 4c"},
    };
    for (const auto& c : cases) {
        const BestHand best = HandDiscovery::FindBestHand(Cards(c.cards));
        EXPECT_EQ(best.BestHandRank, c.rank) << c.cards;
        EXPECT_EQ(Text(best.Cards), c.layout) << c.cards;
    }
}

TEST(HandDiscoveryTest, CardsOutsideADeckFollowTheScanRules) {
    // The same card given twice counts twice, each object where the scan puts it.
    const CardList twice = Cards("As 9d");
    const CardList board = {twice[0], Card("4c"), Card("2h"), Card("7d")};
    const BestHand pair = HandDiscovery::FindBestHand(twice, board);
    EXPECT_EQ(pair.BestHandRank, R::Pair);
    EXPECT_EQ(Text(pair.Cards), "As As 4c 7d 9d");
    ASSERT_EQ(pair.Pairs.size(), 1u);
    EXPECT_EQ(pair.Pairs.begin()->second[0], twice[0]);

    // A card of no suit plays by its rank but never toward a flush.
    const CardRef joker = MakeShared<CardModel>(static_cast<CardModel::CardSuit>(4), CardModel::CardRank::Six);
    const BestHand straight = HandDiscovery::FindBestHand(Cards("Ts 9s 8s 7s 2d"), CardList{joker, Card("3c")});
    EXPECT_EQ(straight.BestHandRank, R::Straight);
    EXPECT_EQ(straight.Cards[0], joker);
}

TEST(HandDiscoveryTest, EvaluatedHandsOwnTheirCards) {
    const CardList cards = Cards("Kh Kd 8s 8c Qs Qd 3h");
    {
        BestHand best = HandDiscovery::FindBestHand(cards);
        const BestHand copy = best;
        const BestHand moved = std::move(best);
        EXPECT_TRUE(best.Cards.empty());
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(copy.Cards[i], moved.Cards[i]);
        EXPECT_EQ(Text((moved.Pairs.begin() + 1)->second), "Kh Kd");
        EXPECT_EQ(copy.Cards[5], nullptr);  // past the end reads as no card
        BestHand assigned = HandDiscovery::FindBestHand(Cards("7s 7h 7d 7c 2s"));
        assigned = copy;
        EXPECT_TRUE(assigned.Quad.empty());
        EXPECT_EQ(Text(assigned.Cards), "Kh Kd Qs Qd 8c");
    }
    // Every reference taken for a result was given back.
    for (const CardRef& c : cards) EXPECT_EQ(c.use_count(), 1) << Text(*c);

    PairSets pairs;  // pairs added out of order still iterate lowest rank first
    pairs.AppendInOrder(9, cards.data() + 2);
    pairs.AppendInOrder(5, cards.data());
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.begin()->first, 5);
    EXPECT_EQ(Text(pairs.begin()->second), "Kh Kd");
}

TEST(HandDiscoveryTest, TwoCardAnalysis) {
    const struct { const char* cards; bool pair, suited, potential; int distance; const char* low; } cases[] = {
        {"As 5s", false, true, true, 4, "5s"},  {"5d Ah", false, false, true, 4, "5d"},
        {"As 2d", false, false, true, 1, "2d"}, {"As 6d", false, false, false, 8, "6d"},
        {"Ks Ad", false, false, true, 1, "Ks"}, {"9s 9d", true, false, false, 0, "9d"},
        {"2c 7c", false, true, false, 5, "2c"},
    };
    for (const auto& c : cases) {
        const CardList cards = Cards(c.cards);
        const auto a = HandDiscovery::TwoCardAnalysis::Analyze(cards);
        EXPECT_EQ(a.IsPair, c.pair) << c.cards;
        EXPECT_EQ(a.IsSuited, c.suited) << c.cards;
        EXPECT_EQ(a.IsPotentialStraight, c.potential) << c.cards;
        EXPECT_EQ(a.RankDistance, c.distance) << c.cards;
        EXPECT_EQ(Text(*a.LowCard), c.low) << c.cards;
    }
    const CardList pair = Cards("9s 9d");
    EXPECT_EQ(HandDiscovery::TwoCardAnalysis::Analyze(pair).LowCard.get(), pair[1].get());
}

} // namespace
} // namespace holdem
