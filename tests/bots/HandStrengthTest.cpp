#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bots/HandStrength.h"
#include "engine/core/Random.h"
#include "rules/Shuffler.h"
#include "tests/support/CardText.h"

namespace holdem {
namespace {

using Suit = CardModel::CardSuit;

using testing::Cards;

uint32_t Strength(const CardList& hand, const CardList& board) {
    const auto s = HandStrength::Of(hand, board);
    EXPECT_TRUE(s.has_value());
    return s.value_or(0);
}

// The strength numbers must order every pair of hands exactly as GetWinner does on the
// hands FindBestHand builds: that is what lets the smart swap use them.
void ExpectAgrees(const CardList& aHand, const CardList& aBoard, const CardList& bHand, const CardList& bBoard) {
    const BestHand a = HandDiscovery::FindBestHand(aHand, aBoard);
    const BestHand b = HandDiscovery::FindBestHand(bHand, bBoard);
    const uint32_t sa = Strength(aHand, aBoard);
    const uint32_t sb = Strength(bHand, bBoard);
    ASSERT_EQ(HandStrength::Category(sa), a.BestHandRank);
    ASSERT_EQ(HandStrength::Category(sb), b.BestHandRank);
    ASSERT_EQ(sa > sb, HandDiscovery::GetWinner(a, b) == WinningHand::Player);
    ASSERT_EQ(sb > sa, HandDiscovery::GetWinner(b, a) == WinningHand::Player);
}

TEST(HandStrengthTest, OrdersRandomHandsExactlyAsGetWinner) {
    engine::SeededRandom random(424242);
    const CardList deck = Shuffler::CreateDeck();
    std::vector<size_t> order(deck.size());
    for (int deal = 0; deal < 30000; ++deal) {
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (size_t i = 0; i < 14; ++i) std::swap(order[i], order[static_cast<size_t>(random.Range(static_cast<int32_t>(i), 52))]);
        // Boards of five, six and seven cards in turn; two hands sharing the board, as at the table.
        const size_t boardSize = 3 + static_cast<size_t>(deal % 3);
        CardList board;
        for (size_t i = 0; i < boardSize; ++i) board.push_back(deck[order[i]]);
        const CardList a{deck[order[10]], deck[order[11]]};
        const CardList b{deck[order[12]], deck[order[13]]};
        ExpectAgrees(a, board, b, board);
    }
}

TEST(HandStrengthTest, OrdersTheCornerCasesOfTheRankingAsGetWinner) {
    struct Case {
        const char* A;
        const char* B;
        const char* Board;
    };
    const Case cases[] = {
        {"As 2h", "6c 7d", "3d 4c 5s Kd 9h"},   // wheel against a six-high straight
        {"As 2h", "Ac 2d", "3d 4c 5s Kd 9h"},   // two wheels
        {"Ks 2h", "Qc 3d", "9s 9h 9c 9d 4h"},   // quads on the board: kickers never decide
        {"2s 3h", "Qc 4d", "10h Jh Qh Kh Ah"},  // royal flush on the board
        {"Ks Kh", "Qs Qh", "8s 8h Qd 3c 2d"},   // three pairs: the kicker may come from the lowest pair
        {"9s 9h", "4s 4h", "9c 4c Ad 2d 7s"},   // two threes of a kind make a full house
        {"As 9s", "Ks Qs", "2s 5s 7s Jh 3d"},   // flushes from the top card down
        {"Ah 2c", "Kh 3c", "7d 7h 7s Jc 4d"},   // equal trips: the kickers decide
        {"Ad 5s", "5c 6d", "2h 3h 4h Kh 9c"},   // five-high straight against six-high
        {"Ah 2h", "9c 9d", "3h 4h 5h Kc 9s"},   // five-high straight flush
        {"Jh Jd", "Js Jc", "2h 5c 8d Kc 3s"},   // identical pairs push
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " vs " + c.B + " on " + c.Board);
        const CardList board = Cards(c.Board);
        ExpectAgrees(Cards(c.A), board, Cards(c.B), board);
    }
}

// The swaps weigh a board with two more cards through a table per board; it must give
// exactly the numbers of the whole seven cards, flush boards and all.
TEST(HandStrengthTest, BoardPlusTwoGivesTheStrengthOfAllSevenCards) {
    engine::SeededRandom random(99);
    HandStrength::PairMemo memo;
    const auto bitOf = [](const CardModel& c) { return static_cast<uint16_t>(1u << c.Rank_Int()); };
    for (int deal = 0; deal < 20000; ++deal) {
        CardList deck = Shuffler::CreateDeck();
        // One deal in four gets a board of one suit, so flushes on the board come up often.
        if (deal % 4 == 0) std::stable_partition(deck.begin(), deck.end(), [](const CardRef& c) { return c->Suit_Int() == 1; });
        const size_t boardPool = deal % 4 == 0 ? 13 : 52;
        for (size_t i = 0; i < 5; ++i) std::swap(deck[i], deck[static_cast<size_t>(random.Range(static_cast<int32_t>(i), static_cast<int32_t>(boardPool)))]);
        for (size_t i = 5; i < 9; ++i) std::swap(deck[i], deck[static_cast<size_t>(random.Range(static_cast<int32_t>(i), 52))]);
        HandStrength::CardSet board;
        for (size_t i = 0; i < 5; ++i) ASSERT_TRUE(board.Add(*deck[i]));
        memo.SetBoard(board.SuitMasks());
        for (size_t p = 5; p + 1 < 9; ++p) {
            const CardModel& a = *deck[p];
            const CardModel& b = *deck[p + 1];
            const uint32_t viaMemo = memo.Strength(memo.LocalId(HandStrength::CardIndex(a)), static_cast<uint8_t>(a.Suit_Int()),
                                                   bitOf(a), memo.LocalId(HandStrength::CardIndex(b)),
                                                   static_cast<uint8_t>(b.Suit_Int()), bitOf(b));
            const auto whole = HandStrength::Of(CardList{deck[p], deck[p + 1]}, CardList(deck.begin(), deck.begin() + 5));
            ASSERT_EQ(viaMemo, whole.value()) << deal;
        }
    }
}

TEST(HandStrengthTest, RefusesWhatIsNotFiveToSevenDistinctCards) {
    EXPECT_FALSE(HandStrength::Of(Cards("As Ks"), Cards("2d 3d")).has_value());
    EXPECT_FALSE(HandStrength::Of(Cards("As Ks"), Cards("As 3d 4c 9h")).has_value());
    EXPECT_FALSE(HandStrength::Of(Cards("As Ks Qs Js"), Cards("2d 3d 4d 5d")).has_value());
    CardList joker = Cards("As Ks");
    joker.push_back(MakeShared<CardModel>());
    EXPECT_FALSE(HandStrength::Of(joker, Cards("2d 3d 4c")).has_value());
}

} // namespace
} // namespace holdem
