/*
 * Plays Showdown rounds in which the clock reaches 0 at the pre-flop, at the turn or in the
 * sleeve, and one in which time is left over. Every test starts from the pre-flop and lets time
 * pass with rt.RunSeconds. An expired clock moves nothing by itself: the hand or the arm that is
 * waiting still gets its click, and that click then carries the round through to RevealHouseHand.
 */
#include <gtest/gtest.h>

#include "table/PlayerHandView.h"
#include "tests/scenes/TableSceneKit.h"

namespace holdem::tablekit {
namespace {

// The Showdown round clock running out at each point of a round.
class RoundTimeTableTest : public TableSceneTest {
protected:
    void StartAtPreFlop() {
        Start(GameModes::Showdown);
        ASSERT_TRUE(UntilState(HandState::PreFlop, 3.0));
    }
    // Every hand that had not played got the free check at the river: none is left at 0.
    void ExpectEveryHandPlayed() {
        for (int h = 0; h < 3; ++h) EXPECT_GT(Round().HandStakes[h].Play, 0) << h;
    }
};

TEST_F(RoundTimeTableTest, OutOfTimeAtThePreFlopTheRemainingHandsRevealAndPassOneAfterAnother) {
    StartAtPreFlop();
    ASSERT_TRUE(UntilReachable(Hand(0) + "/CheckFoldBtn", 2.0));
    // The match clock runs out too while the player thinks: it ends on 0:00.
    rt.RunSeconds(301.0);
    // The round starts with 45 seconds, so 301 run far past its end, and both clocks have to stop
    // at 0 and not go negative.
    EXPECT_EQ(Txt("GameTable/TimerArea/TimeTxt"), "0");
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), "0:00");
    EXPECT_EQ(Game().SecondsRemaining, 0);
    EXPECT_EQ(Round().SecondsRemaining, 0);
    // The deciding hand's buttons stay usable.
    ASSERT_TRUE(Reachable(Hand(0) + "/PlayBtn"));
    ASSERT_TRUE(Click(Hand(0) + "/PlayBtn"));
    // A play at the pre-flop is 4x and costs 4 of the 6 boosters.
    EXPECT_EQ(Game().BoostsRemaining, 2);
    // Hands 1 and 2 turn up by themselves and pass; the later stages go by without a decision.
    EXPECT_TRUE(table->PlayerHandViews[1]->IsAwaitingDecision());
    EXPECT_FALSE(Reachable(Hand(1) + "/CheckFoldBtn"));
    ASSERT_TRUE(UntilState(HandState::RevealHouseHand, 3.0));
    EXPECT_FALSE(table->IsSleeveActive()) << "no sleeve once the time is up";
    ExpectEveryHandPlayed();
    EXPECT_EQ(Round().HandStakes[0].Play, 17);
    // Still 2: the hands that passed by themselves spent no boosters.
    EXPECT_EQ(Game().BoostsRemaining, 2);
    EXPECT_EQ(Round().SecondsRemaining, 0);
    EXPECT_EQ(Round().TimeScore(), 0);
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(Complaints().find("rror"), std::string::npos) << Complaints();
}

TEST_F(RoundTimeTableTest, OutOfTimeInALaterStageTheWalkEndsAtTheNextDecision) {
    StartAtPreFlop();
    for (int h = 0; h < 3; ++h) Decide(h, false, HandState::PreFlop);
    ASSERT_TRUE(UntilState(HandState::Flop, 1.0));
    for (int h = 0; h < 3; ++h) Decide(h, false, HandState::Flop);
    ASSERT_TRUE(UntilState(HandState::Turn, 1.0));
    ASSERT_TRUE(UntilReachable(Hand(0) + "/PlayBtn", 2.0));
    // One second more than the whole round clock, however little of it the checks have used.
    rt.RunSeconds(46.0);
    ASSERT_EQ(Game().CurrentHandState, HandState::Turn) << "nothing moves until the hand decides";
    ASSERT_TRUE(Click(Hand(0) + "/PlayBtn"));
    // There is no wait here: the river and the sleeve are already behind when the click returns.
    EXPECT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
    // Only the 2x play at the turn was paid for, 6 - 2 = 4.
    EXPECT_EQ(Game().BoostsRemaining, 4);
    ExpectEveryHandPlayed();
    EXPECT_EQ(Round().SecondsRemaining, 0);
}

TEST_F(RoundTimeTableTest, OutOfTimeDuringTheSleeveTheNextClickStillSwapsThenTheArmCloses) {
    StartAtPreFlop();
    for (HandState stage : {HandState::PreFlop, HandState::Flop, HandState::Turn, HandState::River}) {
        ASSERT_TRUE(UntilState(stage, 1.0));
        for (int h = 0; h < 3; ++h) Decide(h, false, stage);
    }
    ASSERT_TRUE(table->IsSleeveActive());
    const std::string slot = "GameTable/SleeveCardOverlay/Arm/SleeveCard3/Card";
    ASSERT_TRUE(UntilReachable(slot, 2.0));
    rt.RunSeconds(46.0);
    ASSERT_EQ(Game().CurrentHandState, HandState::River);
    // Read before the click, because the swap puts the hand's old card into this slot.
    const CardRef cheat = Round().CheatCards[3];
    ASSERT_TRUE(Click(slot));
    EXPECT_EQ(Round().PlayerHands[0][0], cheat) << "the click that found the time up is still carried out";
    EXPECT_FALSE(table->IsSleeveActive());
    EXPECT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
    EXPECT_EQ(Round().SecondsRemaining, 0) << "the timer is not frozen with a remainder";
    EXPECT_FALSE(Click("GameTable/SleeveCardOverlay/Arm/SkipBtn"));
}

TEST_F(RoundTimeTableTest, TimeLeftAtTheEndOfTheRiverIsKeptForTheBonus) {
    StartAtPreFlop();
    for (HandState stage : {HandState::PreFlop, HandState::Flop, HandState::Turn, HandState::River}) {
        ASSERT_TRUE(UntilState(stage, 1.0));
        for (int h = 0; h < 3; ++h) Decide(h, false, stage);
    }
    // One skip for each of the two cards in the three hands.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(UntilReachable("GameTable/SleeveCardOverlay/Arm/SkipBtn", 2.0));
        ASSERT_TRUE(Click("GameTable/SleeveCardOverlay/Arm/SkipBtn"));
    }
    ASSERT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
    EXPECT_GT(Round().SecondsRemaining, 30);
    EXPECT_LT(Round().SecondsRemaining, 45);
    // Sixty seconds outlast the results and can bring the next round, so the later check reads the
    // first round by its index and not through Round().
    const int32_t kept = Round().SecondsRemaining;
    rt.RunSeconds(60.0);
    EXPECT_EQ(Game().RoundInfo[0].SecondsRemaining, kept) << "the frozen clock no longer runs";
}

} // namespace
} // namespace holdem::tablekit
