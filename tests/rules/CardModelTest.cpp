/*
 * Checks how cards get their names, compare and change places. Lists hold shared references to
 * cards, so a copied list can show the very same objects, and the two swap tests turn on that: one
 * exchanges values inside the objects, the other exchanges the objects between the lists. Pointer
 * comparisons tell the two apart where the printed text would look alike.
 */
#include <gtest/gtest.h>

#include "rules/CardModel.h"
#include "tests/support/CardText.h"

namespace holdem {
namespace {

using testing::Card;
using testing::Cards;
using testing::Text;

TEST(CardModelTest, NewCardIsZeroedAndIntPropertiesMirrorTheEnums) {
    CardModel c;
    EXPECT_EQ(c.Suit, CardModel::CardSuit::Spades);
    EXPECT_EQ(c.Suit, CardModel::CardSuit::FirstSuit);
    EXPECT_EQ(c.Rank_Int(), 0);
    EXPECT_FALSE(c.IsFaceUp);
    c.SetSuit_Int(3);
    c.SetRank_Int(12);
    EXPECT_EQ(c.Suit, CardModel::CardSuit::Diamonds);
    EXPECT_EQ(c.Rank, CardModel::CardRank::Queen);
}

TEST(CardModelTest, RankAndSuitNames) {
    const struct { int rank; const char* text; } ranks[] = {
        {2, "2"}, {10, "10"}, {11, "Jack"}, {12, "Queen"}, {13, "King"}, {14, "Ace"}, {0, "0"}};
    for (const auto& r : ranks) {
        CardModel c;
        c.SetRank_Int(r.rank);
        EXPECT_EQ(c.RankString(), r.text) << r.rank;
    }
    // Suits just outside 0 to 3, on either side, read as Joker, while a rank without a name falls
    // back to its digits, as 0 does above.
    const struct { int suit; const char* text; } suits[] = {
        {0, "Spades"}, {1, "Hearts"}, {2, "Clubs"}, {3, "Diamonds"}, {4, "Joker"}, {-1, "Joker"}};
    for (const auto& s : suits) {
        CardModel c;
        c.SetSuit_Int(s.suit);
        EXPECT_EQ(c.SuitString(), s.text) << s.suit;
    }
}

TEST(CardModelTest, IsSameAndIndexOfMatchByValueNotIdentity) {
    const CardList list = Cards("2s Kh Kh");
    EXPECT_EQ(CardModel::IndexOf(CardList{}, *Card("Kh")), -1);
    EXPECT_EQ(CardModel::IndexOf(list, *Card("Kh")), 1);  // a different object, the first match
    EXPECT_EQ(CardModel::IndexOf(list, *Card("Kd")), -1);
    CardModel faceUp = *Card("2s");
    faceUp.IsFaceUp = true;
    EXPECT_TRUE(faceUp.IsSame(*list[0]));
    EXPECT_FALSE(list[0]->IsSame(*list[1]));
}

TEST(CardModelTest, SwapCardsChangesValuesInPlaceSeenThroughEveryListAndClones) {
    CardList hand = Cards("As Kd");
    CardList sleeve = Cards("2c");
    hand[0]->IsFaceUp = true;
    const CardList clone = CardModel::CloneList(hand);
    ASSERT_EQ(clone.size(), 2u);
    EXPECT_EQ(clone[0].get(), hand[0].get());

    // Both lists share the object at the front of the hand, so writing 2c into it changes the
    // clone too. The face-up flag is not swapped: it stays with the object, and so with the place
    // in the list.
    CardModel::SwapCards(*hand[0], *sleeve[0]);
    EXPECT_EQ(Text(hand), "2c Kd");
    EXPECT_EQ(Text(clone), "2c Kd");
    EXPECT_EQ(Text(sleeve), "As");
    EXPECT_TRUE(hand[0]->IsFaceUp);
    EXPECT_FALSE(sleeve[0]->IsFaceUp);
}

TEST(CardModelTest, SwapHandsMovesTheObjectsAndToleratesAShortSecondList) {
    CardList house = Cards("As Ad");
    CardList player = Cards("2c 3c");
    // Kept before the swap to show that the ace object itself moves to the player.
    const CardModel* ace = house[0].get();
    CardModel::SwapHands(house, player);
    EXPECT_EQ(Text(house), "2c 3c");
    EXPECT_EQ(Text(player), "As Ad");
    EXPECT_EQ(player[0].get(), ace);

    CardList shortList = Cards("9h");
    CardModel::SwapHands(house, shortList);  // swaps what both hold instead of reading past the end
    EXPECT_EQ(Text(house), "9h 3c");
    EXPECT_EQ(Text(shortList), "2c");
}

} // namespace
} // namespace holdem
