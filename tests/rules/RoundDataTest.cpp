/*
 * Checks how a round record deals cards, scores them, adds up stakes and returns, and goes back to
 * its starting state. Tests either shuffle and deal from a scripted random or write the card lists
 * and stakes by hand, then call CalulateHandResults and read the totals and scores it leaves in
 * the record. Those totals come from that call, so changing a stake or a card shows in them only
 * after another one. Game mode and the current random are global, so the fixture resets both
 * around a test, and the scores depend on the mode in force when they are computed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ScriptedRandom.h"
#include "flow/CrossSceneData.h"
#include "flow/StaticHolders.h"
#include "rules/RoundData.h"
#include "tests/support/CardText.h"

namespace holdem {
namespace {

using testing::Cards;
using testing::Text;

// The settings live in the fixture because a RoundData refers to the object it was given, as the
// Reset test proves by address, so they must outlive the records a test builds.
class RoundDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStaticHolders();
        _previous = engine::SetCurrentRandom(&random);
        // These odds feed the worked payout in the Showdown quad test: 30 to 1 on Trips and 10 to
        // 1 on the blind.
        settings.TripsPaytable.Trip = 3;
        settings.TripsPaytable.Quad = 30;
        settings.AntePaytable.Quad = 10;
    }
    void TearDown() override {
        // Puts the earlier generator back before the member it replaced is destroyed, so the
        // global pointer doesn't dangle between tests.
        engine::SetCurrentRandom(_previous);
        ResetStaticHolders();
    }

    // Lays out a round by hand: hands[0..2], house and community as text.
    static void Lay(RoundData& round, const char* community, const char* house, std::vector<const char*> hands,
                    const char* sleeve = "") {
        // Fills the lists directly and leaves Deck, stakes and earlier scores alone. PlayerHands
        // isn't resized, so hands must not hold more entries than the record has.
        round.CommunityCards = Cards(community);
        round.HouseHand = Cards(house);
        for (size_t i = 0; i < hands.size(); ++i) round.PlayerHands[i] = Cards(hands[i]);
        round.CheatCards = Cards(sleeve);
    }

    // There is no blind to pass: the total counts the ante twice, so {1, 1, 2} stakes 1 + 1 + 1 +
    // 2 = 5.
    static void SetStakes(RoundData& round, std::vector<std::array<int, 3>> stakes) {
        for (size_t i = 0; i < stakes.size(); ++i) {
            round.HandStakes[i].Trips = stakes[i][0];
            round.HandStakes[i].Ante = stakes[i][1];
            round.HandStakes[i].Play = stakes[i][2];
        }
    }

    engine::ScriptedRandom random{{}, {}, 99};
    DownloadableSettings settings;

private:
    engine::Random* _previous = nullptr;
};

TEST_F(RoundDataTest, NewRecordHasOneEmptyHandPerParameterWithTheMinimumAnte) {
    settings.MinAnte = 2;
    settings.NumPlayerHands = 4;
    const RoundData round(settings);
    ASSERT_EQ(round.PlayerHands.size(), 4u);
    ASSERT_EQ(round.HandStakes.size(), 4u);
    ASSERT_EQ(round.HandScores.size(), 4u);
    // The minimum ante of 2 plus a matching blind of 2.
    for (const StakesModel& s : round.HandStakes) EXPECT_EQ(s.TotalStakes(), 4);
    EXPECT_TRUE(round.Deck.empty());
    EXPECT_TRUE(round.PlayerHands[0].empty());
}

TEST_F(RoundDataTest, DealTakesEachListFromItsDeckPositions) {
    RoundData round(settings);
    round.DealDeck();
    EXPECT_EQ(random.ValuesDrawn(), 52);  // one draw per position of a fresh deck
    ASSERT_EQ(round.Deck.size(), 52u);
    // Cards are compared by address, which proves that the lists share the deck's own card objects
    // and don't hold equal copies.
    const auto at = [&](size_t p) { return round.Deck[p].get(); };
    ASSERT_EQ(round.CommunityCards.size(), 5u);
    for (size_t p = 0; p < 5; ++p) EXPECT_EQ(round.CommunityCards[p].get(), at(p));
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(round.PlayerHands[k].size(), 2u);
        // Hand k starts at 5 + 2k, after the five community cards: hand 0 takes positions 5 and 6,
        // hand 1 takes 7 and 8, hand 2 takes 9 and 10.
        EXPECT_EQ(round.PlayerHands[k][0].get(), at(5 + 2 * k));
        EXPECT_EQ(round.PlayerHands[k][1].get(), at(6 + 2 * k));
    }
    EXPECT_EQ(round.HouseHand[0].get(), at(11));
    EXPECT_EQ(round.HouseHand[1].get(), at(12));
    ASSERT_EQ(round.CheatCards.size(), 5u);
    for (size_t p = 0; p < 5; ++p) EXPECT_EQ(round.CheatCards[p].get(), at(13 + p));
    std::set<std::string> dealt;
    // 5 community, 6 player, 2 house and 5 sleeve cards make 18, and a repeated card would shrink
    // the set.
    for (size_t p = 0; p < 18; ++p) dealt.insert(Text(*round.Deck[p]));
    EXPECT_EQ(dealt.size(), 18u);
}

TEST_F(RoundDataTest, ANewDealClearsTheTotalsButKeepsStakesAndResults) {
    RoundData round(settings);
    SetStakes(round, {{1, 1, 4}, {1, 1, 0}, {0, 0, 0}});
    round.DealDeck();
    round.SecondsRemaining = 12;
    round.CalulateHandResults();
    // Hand 0 stakes 1 + 1 + 1 + 4 = 7, hand 1 stakes 1 + 1 + 1 = 3, and hand 2 nothing.
    EXPECT_EQ(round.Staked(), 7 + 3);
    // Copied before the second deal, since a reference would follow a change and the last check
    // could not fail.
    const HandRank firstRank = round.HandScores[0].BestPlayerHand.BestHandRank;
    round.DealDeck();
    EXPECT_EQ(round.Staked(), 0);
    EXPECT_EQ(round.Returned(), 0);
    EXPECT_EQ(round.HandStakes[0].Play, 4);
    EXPECT_EQ(round.SecondsRemaining, 12);
    EXPECT_EQ(round.HandScores[0].BestPlayerHand.BestHandRank, firstRank);
}

// A played record, reset, must read exactly as a new one, also when the parameters changed.
TEST_F(RoundDataTest, ResetRecordReadsAsANewOne) {
    // Covers the same number of hands, fewer and more, so the per-hand lists have to shrink and
    // grow as well as be cleared.
    const struct { int hands; int minAnte; } cases[] = {{3, 1}, {3, 2}, {2, 1}, {4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hands << " hands, min ante " << c.minAnte);
        DownloadableSettings played = settings;
        RoundData round(played);
        SetStakes(round, {{1, 1, 4}, {1, 1, 0}, {2, 1, 2}});
        round.DealDeck();
        round.SecondsRemaining = 12;
        // Showdown makes the scoring fill BestPossibleShowdownHand too; in another mode it would
        // stay empty and its reset would go untested.
        CrossSceneData::GameMode = GameModes::Showdown;
        round.CalulateHandResults();
        ASSERT_GT(round.Staked(), 0);

        DownloadableSettings next = settings;
        next.NumPlayerHands = c.hands;
        next.MinAnte = c.minAnte;
        round.Reset(next);
        const RoundData fresh(next);
        // Compares addresses: Reset must switch the record to the new settings object, not keep
        // the one it was built with.
        EXPECT_EQ(&round.Settings(), &next);
        for (const CardList* list : {&round.Deck, &round.HouseHand, &round.CommunityCards, &round.CheatCards})
            EXPECT_TRUE(list->empty());
        ASSERT_EQ(round.PlayerHands.size(), fresh.PlayerHands.size());
        for (const CardList& hand : round.PlayerHands) EXPECT_TRUE(hand.empty());
        for (const BestHand* best : {&round.BestHouseHand, &round.BestPossibleShowdownHand}) {
            EXPECT_EQ(best->BestHandRank, HandRank::HighCard);
            EXPECT_TRUE(best->Cards.empty());
            EXPECT_TRUE(best->Pairs.empty());
        }
        EXPECT_FALSE(round.DealerQualified);
        EXPECT_EQ(round.SecondsRemaining, 0);
        // Zero even though the antes are back at the minimum, because the total waits for the next
        // scoring.
        EXPECT_EQ(round.Staked(), 0);
        EXPECT_EQ(round.Returned(), 0);
        ASSERT_EQ(round.HandStakes.size(), fresh.HandStakes.size());
        ASSERT_EQ(round.HandScores.size(), fresh.HandScores.size());
        for (size_t i = 0; i < fresh.HandStakes.size(); ++i) {
            EXPECT_EQ(round.HandStakes[i].Trips, 0);
            EXPECT_EQ(round.HandStakes[i].Ante, c.minAnte);
            EXPECT_EQ(round.HandStakes[i].Play, 0);
            const HandScoreBreakdown& score = round.HandScores[i];
            EXPECT_EQ(score.BestPlayerHand.BestHandRank, HandRank::HighCard);
            EXPECT_TRUE(score.BestPlayerHand.Cards.empty());
            EXPECT_EQ(score.Winner, fresh.HandScores[i].Winner);
            EXPECT_EQ(score.TotalReturned(), 0);
            EXPECT_EQ(score.TotalGain, 0);
            EXPECT_FALSE(score.PlayerFolds());
            EXPECT_FALSE(score.IsBestPossibleShowdownHand());
        }
    }
}

TEST_F(RoundDataTest, ResultsAgainstAnUnqualifiedHouse) {
    CrossSceneData::GameMode = GameModes::SideHustle;
    RoundData round(settings);
    // House: king high. Hand 0 pairs aces and wins; hand 1 loses; hand 2 was never funded.
    Lay(round, "2s 7h 9d Jc 4s", "Kd 3c", {"Ah Ad", "5c 6d", "8c Td"});
    SetStakes(round, {{1, 1, 2}, {1, 1, 2}, {0, 0, 0}});
    round.CalulateHandResults();
    EXPECT_FALSE(round.DealerQualified);
    EXPECT_EQ(round.BestHouseHand.BestHandRank, HandRank::HighCard);
    EXPECT_EQ(round.Staked(), 5 + 5 + 0);

    const HandScoreBreakdown& win = round.HandScores[0];
    EXPECT_EQ(win.Winner, WinningHand::Player);
    EXPECT_EQ(win.AnteScore, 1);  // returned, not paid
    EXPECT_EQ(win.BlindScore, 1);
    // The play stake of 2 comes back with an equal win. With ante 1 and blind 1 the hand returns
    // 6.
    EXPECT_EQ(win.PlayScore, 4);
    EXPECT_EQ(round.HandScores[1].Winner, WinningHand::House);
    // An unqualified house gives the ante back even to a losing hand; its trips, blind and play
    // stakes are lost.
    EXPECT_EQ(round.HandScores[1].AnteScore, 1);
    EXPECT_TRUE(round.HandScores[2].PlayerFolds());
    EXPECT_EQ(round.Returned(), 6 + 1 + 0);
    // 7 returned less 10 staked.
    EXPECT_EQ(round.Gain(), -3);
    EXPECT_EQ(round.GetRoundScore(), round.Gain());
    // Outside a Showdown the best possible hand is left alone.
    EXPECT_TRUE(round.BestPossibleShowdownHand.Cards.empty());
    EXPECT_FALSE(win.IsBestPossibleShowdownHand());

    round.ClearScores();
    EXPECT_EQ(round.Staked(), 0);
    EXPECT_EQ(round.Returned(), 0);
}

TEST_F(RoundDataTest, ShowdownMarksTheHandThatEqualsTheBestPossibleHand) {
    RoundData round(settings);
    // Hearts run from 6 to 9 here, but neither the five nor the ten is laid out, so no straight
    // flush can outrank the quad. The test sets no mode and relies on the one ResetStaticHolders
    // leaves.
    Lay(round, "9s 9h 2c 5d Kd", "3s 4d", {"9d 9c", "2h 3d", "Jh Qs"}, "3c 4c 6h 7h 8h");
    SetStakes(round, {{1, 1, 4}, {1, 1, 4}, {1, 1, 4}});
    round.SecondsRemaining = 10;
    round.CalulateHandResults();
    EXPECT_EQ(round.BestPossibleShowdownHand.BestHandRank, HandRank::Quad);
    EXPECT_TRUE(round.DealerQualified);
    // The quad of nines is the best the round allows, though equal quads never push in GetWinner.
    EXPECT_TRUE(round.HandScores[0].IsBestPossibleShowdownHand());
    EXPECT_FALSE(round.HandScores[1].IsBestPossibleShowdownHand());
    EXPECT_FALSE(round.HandScores[2].IsBestPossibleShowdownHand());
    // Trips 1 x (30 + 1), ante 2, blind 1 + 10, play 8.
    EXPECT_EQ(round.HandScores[0].TotalReturned(), 31 + 2 + 11 + 8);
    // Ten seconds left are worth 2.5 points, rounded to 2.
    EXPECT_EQ(round.GetRoundScore(), round.Returned() + 2);  // Staked does not count
}

TEST_F(RoundDataTest, ShowdownFlagNeedsATieWithTheBestHand) {
    RoundData round(settings);
    // Best possible: the nine-high straight flush from the sleeve; hand 0 makes only a pair.
    Lay(round, "5h 6h 2c Kd Ks", "3s 4d", {"Ac Ad", "2h 3d", "Jh Qs"}, "7h 8h 9h Tc 4c");
    round.CalulateHandResults();
    EXPECT_EQ(round.BestPossibleShowdownHand.BestHandRank, HandRank::StraightFlush);
    for (const auto& score : round.HandScores) EXPECT_FALSE(score.IsBestPossibleShowdownHand());

    // Scores the same record again without a reset, so the earlier best hand and flags must be
    // replaced. The ten of hearts is in hand 0 and not in the sleeve, which shows that the best
    // possible hand draws on the players' cards too.
    Lay(round, "Ah Kh Qh Jh 2c", "3s 4d", {"Th 9c", "2h 3d", "5c 6d"}, "7s 8s 9s Tc 4c");
    round.CalulateHandResults();
    EXPECT_EQ(round.BestPossibleShowdownHand.BestHandRank, HandRank::RoyalFlush);
    EXPECT_TRUE(round.HandScores[0].IsBestPossibleShowdownHand());
    EXPECT_FALSE(round.HandScores[1].IsBestPossibleShowdownHand());
}

TEST_F(RoundDataTest, TimeScoreRoundsHalvesToEven) {
    RoundData round(settings);
    // A second is worth a quarter point here: 10 gives 2.5 and drops to 2, 14 gives 3.5 and rises
    // to 4, 2 gives 0.5 and drops to 0. Rounding halves up would fail on 10 and 2.
    const struct { int seconds; int score; } cases[] = {{0, 0}, {10, 2}, {14, 4}, {45, 11}, {6, 2}, {2, 0}};
    for (const auto& c : cases) {
        round.SecondsRemaining = c.seconds;
        EXPECT_EQ(round.TimeScore(), c.score) << c.seconds;
    }
}

TEST_F(RoundDataTest, TotalsStopAtThe32BitRangeWithEveryParameterAtItsBound) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const DownloadableSettings bounds = DownloadableSettings::AtUpperBounds();
    // Showdown: three royal-flush-paying hands at the largest stakes the boosters allow.
    CrossSceneData::GameMode = GameModes::Showdown;
    RoundData round(bounds);
    Lay(round, "Ts Js Qs 2d 3c", "7h 8d", {"Ks As", "Kh Kd", "4h 5d"}, "9c 9d 9h 4s 5s");
    const int32_t stake = 10001000;
    SetStakes(round, {{stake, stake, stake}, {stake, stake, stake}, {stake, stake, stake}});
    round.SecondsRemaining = bounds.RoundTime;
    EXPECT_EQ(round.TimeScore(), 60000);
    round.CalulateHandResults();
    // Trips, ante, blind and play on three hands come to 120,012,000, which still fits, so this
    // total must be exact.
    EXPECT_EQ(round.Staked(), 3 * 4 * stake);
    EXPECT_EQ(round.Returned(), kMax);
    // The returns already sit at the maximum, so adding the time bonus of 60,000 must stop there
    // and not wrap to a negative score.
    EXPECT_EQ(round.GetRoundScore(), kMax);
    // The gain starts from the capped returns: 2,147,483,647 - 120,012,000 = 2,027,471,647.
    EXPECT_EQ(round.Gain(), kMax - 3 * 4 * stake);
    round.SecondsRemaining = kMax;  // whatever the table writes, the bonus stays a number
    EXPECT_EQ(round.TimeScore(), kMax);
    round.SecondsRemaining = -kMax;
    EXPECT_EQ(round.TimeScore(), kMin);

    // SideHustle: whole bankrolls on every bet, every hand lost.
    CrossSceneData::GameMode = GameModes::SideHustle;
    RoundData lost(bounds);
    Lay(lost, "2s 7h 9d Jc 4s", "Ad Ac", {"5c 6d", "3c 8d", "Tc Kh"});
    // Two of these bets already pass the 32-bit range, so the sum within a single hand has to be
    // capped, not just the sum over the hands.
    SetStakes(lost, {{kMax, kMax, kMax}, {kMax, kMax, kMax}, {kMax, kMax, kMax}});
    lost.CalulateHandResults();
    EXPECT_EQ(lost.Staked(), kMax);
    EXPECT_EQ(lost.Returned(), 0);
    // Nothing returned less the capped stakes gives -kMax, one above kMin.
    EXPECT_EQ(lost.Gain(), -kMax);
    EXPECT_EQ(lost.GetRoundScore(), -kMax);
}

TEST_F(RoundDataTest, MakeSureOnePlayerHandWinsGivesHandZeroTheHouseCards) {
    RoundData round(settings);
    // The house's pair of aces beats all three hands, the best of which is king high, so a swap is
    // needed.
    Lay(round, "2s 7h 9d Jc 4s", "Ad Ac", {"5c 6d", "3c 8d", "Tc Kh"});
    const CardModel* ace = round.HouseHand[0].get();
    const CardModel* five = round.PlayerHands[0][0].get();
    round.MakeSureOnePlayerHandWins();
    EXPECT_EQ(round.PlayerHands[0][0].get(), ace);
    EXPECT_EQ(round.HouseHand[0].get(), five);

    // With a winner already there, nothing moves.
    Lay(round, "2s 7h 9d Jc 4s", "Ad Ac", {"5c 6d", "Jd Js", "Tc Kh"});
    // Read after the second Lay, which puts new cards in the house hand. Hand 1 now makes three
    // jacks and beats the aces.
    const CardModel* houseCard = round.HouseHand[0].get();
    round.MakeSureOnePlayerHandWins();
    EXPECT_EQ(round.HouseHand[0].get(), houseCard);
}

TEST_F(RoundDataTest, ParametersThatDoNotFitADeckDealNothing) {
    settings.NumSleeveCards = 40;  // 7 + 6 + 40 > 52
    RoundData round(settings);
    // Created before the deal so that it is there to catch the error DealDeck logs.
    engine::MemoryLogSink log;
    round.DealDeck();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The full deck is still built; just the lists dealt from it stay empty.
    EXPECT_EQ(round.Deck.size(), 52u);
    EXPECT_TRUE(round.CommunityCards.empty());
    EXPECT_TRUE(round.CheatCards.empty());
}

} // namespace
} // namespace holdem
