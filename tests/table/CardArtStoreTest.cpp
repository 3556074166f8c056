/*
 * Checks which picture names the card art hands out for backs, ranks, suits and faces, and what it
 * does with values it has no art for. The active back is looked up from the shared user settings
 * at each call, so tests change the setting and ask the same store again. Those settings are
 * static, hence the reset around every test.
 */
#include <gtest/gtest.h>

#include "flow/StaticHolders.h"
#include "flow/CrossSceneData.h"
#include "table/CardArtStore.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using Suit = CardModel::CardSuit;
using Rank = CardModel::CardRank;

class CardArtStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStaticHolders(); }
    void TearDown() override { ResetStaticHolders(); }
    engine::TestRuntime runtime;
};

TEST_F(CardArtStoreTest, TheDefaultArtHasSixBacksAndEveryRankAndSuit) {
    const CardArtStore& art = CardArtStore::Shared(runtime);
    // A second call for the same runtime must return the same store, not a copy.
    EXPECT_EQ(&art, &CardArtStore::Shared(runtime));
    EXPECT_EQ(art.CardBacks.size(), 6u);
    EXPECT_EQ(art.Ranks.size(), 13u);
    EXPECT_EQ(art.Suits.size(), 4u);
    EXPECT_EQ(art.ActiveBackIndex(), CardArtStore::DefaultBackIndex);
    EXPECT_EQ(art.ActiveCardBack().Name(), "card/back/4");
    EXPECT_EQ(art.ActiveCardFront().Name(), "card/front/0");
    EXPECT_EQ(art.GetRankImage(CardModel(Suit::Clubs, Rank::Two)).Name(), "card/rank/2");
    // Number ranks are named by their digits, ten included; the ace goes by its letter.
    EXPECT_EQ(art.GetRankImage(CardModel(Suit::Clubs, Rank::Ten)).Name(), "card/rank/10");
    EXPECT_EQ(art.GetRankImage(CardModel(Suit::Clubs, Rank::Ace)).Name(), "card/rank/a");
    EXPECT_EQ(art.GetSuitImage(CardModel(Suit::Diamonds, Rank::Ace)).Name(), "card/suit/d");
}

TEST_F(CardArtStoreTest, AStoredBackOutsideTheBacksDrawsTheDefaultWithOneWarning) {
    const CardArtStore& art = CardArtStore::Shared(runtime);
    CrossSceneData::UserSettings.ActiveCardBackIndex = 2;
    EXPECT_EQ(art.ActiveCardBack().Name(), "card/back/2");
    // With six backs the valid range is 0 to 5, so these are the nearest values outside it on
    // either side.
    for (int32_t bad : {6, -1}) {
        CrossSceneData::UserSettings.ActiveCardBackIndex = bad;
        EXPECT_EQ(art.ActiveCardBack().Name(), "card/back/4");
        // Asked twice on purpose: the repeat must draw the default again without logging again.
        EXPECT_EQ(art.ActiveCardBack().Name(), "card/back/4");
        EXPECT_EQ(CrossSceneData::UserSettings.ActiveCardBackIndex, bad) << "the setting itself is left alone";
    }
    // One warning for each bad value, although each was drawn twice.
    EXPECT_EQ(runtime.Logs().Count(engine::LogLevel::Warning), 2);
}

TEST_F(CardArtStoreTest, SpriteNamesFollowSuitThenRank) {
    struct Case {
        Suit suit;
        Rank rank;
        const char* name;
    };
    // The last case has a suit outside the enum: the suit letter and the underscore both drop out,
    // leaving "5".
    const Case cases[] = {{Suit::Hearts, Rank::Ten, "h_10"}, {Suit::Spades, Rank::Ace, "s_a"},
                          {Suit::Clubs, Rank::Two, "c_2"},   {Suit::Clubs, Rank::Queen, "c_q"},
                          {Suit::Diamonds, Rank::Jack, "d_j"}, {Suit::Spades, Rank::King, "s_k"},
                          {static_cast<Suit>(7), Rank::Five, "5"}};
    for (const Case& c : cases) EXPECT_EQ(CardArtStore::SpriteName(CardModel(c.suit, c.rank)), c.name);
    // The face picture uses the same suit and rank name behind its own path.
    EXPECT_EQ(CardArtStore::GetFaceImage(CardModel(Suit::Hearts, Rank::Ten)).Name(), "card/face/h_10");
}

TEST_F(CardArtStoreTest, CardsOutsideTheArtGiveNoPicture) {
    const CardArtStore& art = CardArtStore::Shared(runtime);
    EXPECT_FALSE(art.GetRankImage(CardModel()).IsSet());
    // The rank is valid here, so the suit alone decides that there is no picture.
    EXPECT_FALSE(art.GetSuitImage(CardModel(static_cast<Suit>(9), Rank::Two)).IsSet());
}

} // namespace
} // namespace holdem
