#include <gtest/gtest.h>

#include <set>

#include "engine/core/ScriptedRandom.h"
#include "rules/Shuffler.h"
#include "tests/platform/ScriptedTournamentPlatform.h"
#include "tests/support/CardText.h"

namespace holdem {
namespace {

using testing::Text;

// Installs a scripted engine random for the test's lifetime.
class ShufflerTest : public ::testing::Test {
protected:
    void SetUp() override { _previous = engine::SetCurrentRandom(&random); }
    void TearDown() override { engine::SetCurrentRandom(_previous); }
    engine::ScriptedRandom random;

private:
    engine::Random* _previous = nullptr;
};

TEST_F(ShufflerTest, NewDeckIsInSuitThenRankOrderFaceDownAndDistinct) {
    const CardList deck = Shuffler::CreateDeck();
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(Text(*deck[0]), "2s");
    EXPECT_EQ(Text(*deck[12]), "As");
    EXPECT_EQ(Text(*deck[13]), "2h");
    EXPECT_EQ(Text(*deck[25]), "Ah");
    EXPECT_EQ(Text(*deck[51]), "Ad");
    std::set<std::string> seen;
    for (size_t p = 0; p < deck.size(); ++p) {
        EXPECT_FALSE(deck[p]->IsFaceUp);
        EXPECT_EQ(deck[p]->Suit_Int(), static_cast<int>(p / 13));
        EXPECT_EQ(deck[p]->Rank_Int(), static_cast<int>(p % 13 + 2));
        seen.insert(Text(*deck[p]));
    }
    EXPECT_EQ(seen.size(), 52u);
}

TEST_F(ShufflerTest, RandomRangeTruncatesTheScaledValue) {
    const struct { float v; int min, max, expected; } cases[] = {
        {0.0f, 0, 51, 0}, {0.999f, 0, 51, 50}, {1.0f, 0, 51, 51}, {0.5f, 10, 20, 15},
        {0.0f, 0, 0, 0}, {0.5f, 5, 1, 3},  // max below min: same formula, at or below min
    };
    for (const auto& c : cases) {
        random.PushValue(c.v);
        EXPECT_EQ(Shuffler::RandomRange(c.min, c.max), c.expected) << c.v << " in " << c.min << ".." << c.max;
    }
}

TEST_F(ShufflerTest, ShuffleDrawsOncePerPositionOverTheWholeList) {
    // 52 draws of RandomRange(0, 51); v = 0 sends every position to 0 in turn.
    for (int i = 0; i < 52; ++i) random.PushValue(0.0f);
    CardList deck = Shuffler::CreateDeck();
    const CardList original = deck;
    Shuffler::StupidRandomShuffle(deck);
    EXPECT_EQ(random.ValuesDrawn(), 52);
    // Each step swaps position i with 0, so every card moves up one and the last ends in front.
    EXPECT_EQ(deck[0].get(), original[51].get());
    for (size_t i = 1; i < 52; ++i) EXPECT_EQ(deck[i].get(), original[i - 1].get()) << i;
}

// A tournament match replays its deals from the platform's sequence, so a fixed sequence must
// always give this very deck: each position swaps with RandomRange(0, count - 1) of its value.
TEST_F(ShufflerTest, AFixedSequenceGivesOneFixedDeck) {
    for (int i = 0; i < 52; ++i) random.PushValue(static_cast<float>((i * 37) % 52) / 52.0f);
    CardList deck = Shuffler::CreateDeck();
    Shuffler::StupidRandomShuffle(deck);
    EXPECT_EQ(random.ValuesDrawn(), 52);
    EXPECT_EQ(Text(deck), "Ks Ac 7c Kh 6h Qs 2h 4s 7h 4h As Js 5s 3c Ad 7d Kc 6c Qh 2c 5d Jd 7s Ah Jh 5h 3d 4c Td 9s "
                          "6s 3s 2d 8s 9h 9d Th Ts 5c Qc 4d Jc 8d 6d 3h 2s 8h 9c Kd Tc 8c Qd");
}

TEST_F(ShufflerTest, TinyListsDrawOncePerCardAndKeepTheirCard) {
    CardList empty;
    Shuffler::StupidRandomShuffle(empty);
    EXPECT_EQ(random.ValuesDrawn(), 0);
    CardList one = testing::Cards("Qh");
    const CardModel* card = one[0].get();
    random.PushValue(1.0f);
    Shuffler::StupidRandomShuffle(one);
    EXPECT_EQ(random.ValuesDrawn(), 1);
    EXPECT_EQ(one[0].get(), card);
}

TEST_F(ShufflerTest, TournamentMatchSuppliesTheDrawsAndTheSameSequenceGivesTheSameDeck) {
    std::vector<float> values;
    for (int i = 0; i < 52; ++i) values.push_back(static_cast<float>((i * 37) % 52) / 52.0f);
    std::string first, second;
    {
        platform::testing::ScriptedTournamentPlatform tournament(values, true);
        CardList deck = Shuffler::CreateDeck();
        Shuffler::StupidRandomShuffle(deck);
        first = Text(deck);
        EXPECT_EQ(tournament.Drawn(), 52);
    }
    {
        platform::testing::ScriptedTournamentPlatform tournament(values, true);
        CardList deck = Shuffler::CreateDeck();
        Shuffler::StupidRandomShuffle(deck);
        second = Text(deck);
    }
    EXPECT_EQ(random.ValuesDrawn(), 0);  // the engine's random is untouched during a match
    EXPECT_EQ(first, second);
    EXPECT_NE(first, Text(Shuffler::CreateDeck()));
}

TEST_F(ShufflerTest, PlatformWithoutAMatchLeavesTheDrawToTheEngine) {
    platform::testing::ScriptedTournamentPlatform tournament({0.0f}, false);
    random.PushValue(0.5f);
    EXPECT_EQ(Shuffler::RandomRange(0, 10), 5);
    EXPECT_EQ(tournament.Drawn(), 0);
}

} // namespace
} // namespace holdem
