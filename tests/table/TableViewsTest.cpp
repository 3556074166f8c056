/*
 * Plays the real table scene and checks the views on it: the ante overlay, the hand buttons, the
 * sleeve of cheat cards and the header clock. Settings are changed first, then Start begins a
 * round in the chosen mode, and a test moves it on by clicking, deciding hands or running time.
 * Views change the stakes, the purse and the hand state, which tests read back from the shared
 * game and round. The later tests make calls at the wrong moment or with bad numbers and expect
 * the round to stay where it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "table/AnimState_HandButton.h"
#include "table/AnteOverlayView.h"
#include "table/CardView.h"
#include "table/HeaderView.h"
#include "table/PlayerHandView.h"
#include "table/SleveCardView.h"
#include "tests/scenes/TableSceneKit.h"

namespace holdem::tablekit {
namespace {

using engine::LogLevel;

// The ante overlay's steps, on the real table at the start of a campaign round.
struct AnteCase {
    const char* Name;
    // The purse is what is left beside the starting stakes, which are not charged to it. Chip is
    // the step size of one click.
    int32_t Purse, MinAnte, Chip, Trips, Ante;
    enum Op { IncTrip, DecTrip, IncAnte, DecAnte } Do;
    int32_t WantTrips, WantAnte, WantPurse;
};

class AnteOverlayCases : public TableSceneTest, public ::testing::WithParamInterface<AnteCase> {};

TEST_P(AnteOverlayCases, OneClick) {
    const AnteCase& c = GetParam();
    // Set before Start, so the round begins with this minimum in place.
    GameTableScene::SharedGameState(rt).Settings.MinAnte = c.MinAnte;
    Start(GameModes::SideHustle, c.Purse);
    AnteOverlayView& ante = *table->AnteOverlay;
    StakesModel& s = Round().HandStakes[0];
    // Written straight into the round, past the overlay, so the purse still holds the case's full
    // amount when the click comes.
    s.Trips = c.Trips;
    s.Ante = c.Ante;
    ante.DoAction_SetIncAmount(c.Chip, false);
    switch (c.Do) {
    case AnteCase::IncTrip: ante.OnClick_IncTrip(); break;
    case AnteCase::DecTrip: ante.OnClick_DecTrip(); break;
    case AnteCase::IncAnte: ante.OnClick_IncAnte(); break;
    case AnteCase::DecAnte: ante.OnClick_DecAnte(); break;
    }
    EXPECT_EQ(s.Trips, c.WantTrips);
    EXPECT_EQ(s.Ante, c.WantAnte);
    EXPECT_EQ(Purse(), c.WantPurse);
}

// An ante is paid twice, once as ante and once as blind, while trips are paid once. Lowering an
// ante of 7 by a chip of 5 would give 2, so it stops at the minimum of 5 and pays back 2 twice:
// 100 becomes 104. A first ante under a minimum of 10 costs 20 at once, whatever the chip, so a
// purse of 15 is refused.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnteOverlayCases,
    ::testing::Values(AnteCase{"AnteRefusedWhenBlindCannotBePaid", 9, 0, 5, 0, 0, AnteCase::IncAnte, 0, 0, 9},
                      AnteCase{"TripsTakenFromASmallPurse", 9, 0, 5, 0, 0, AnteCase::IncTrip, 5, 0, 4},
                      AnteCase{"TripsRefusedWhenPurseShort", 4, 0, 5, 5, 0, AnteCase::IncTrip, 5, 0, 4},
                      AnteCase{"TripsLoweredToZero", 100, 0, 5, 3, 0, AnteCase::DecTrip, 0, 0, 103},
                      AnteCase{"TripsAtZeroStay", 100, 0, 5, 0, 0, AnteCase::DecTrip, 0, 0, 100},
                      AnteCase{"AnteLoweredToTheMinimum", 100, 5, 5, 0, 7, AnteCase::DecAnte, 0, 5, 104},
                      AnteCase{"AnteAtTheMinimumGoesToNone", 100, 5, 5, 0, 5, AnteCase::DecAnte, 0, 0, 110},
                      AnteCase{"FirstAnteJumpsToTheMinimum", 100, 10, 1, 0, 0, AnteCase::IncAnte, 0, 10, 80},
                      AnteCase{"FirstAnteRefusedBelowTheMinimumsCost", 15, 10, 1, 0, 0, AnteCase::IncAnte, 0, 0, 15},
                      AnteCase{"LaterAnteStepsByTheChip", 100, 10, 1, 0, 10, AnteCase::IncAnte, 0, 11, 98}),
    [](const auto& info) { return std::string(info.param.Name); });

class TableViewsTest : public TableSceneTest {};

TEST_F(TableViewsTest, SetAllHandsChargesTheDifferenceInOneStepAndLabelsShowAnteAndBlind) {
    Start(GameModes::SideHustle, 1000);
    AnteOverlayView& ante = *table->AnteOverlay;
    auto& stakes = Round().HandStakes;
    // Clears whatever the round began with, so the sums below rest only on the stakes set here.
    stakes[0] = {};
    stakes[0].Ante = 5;
    stakes[1].Trips = 10;
    stakes[1].Ante = 10;
    stakes[2].Ante = 20;
    ante.OnClick_SetHand(); // hand 0 done; hand 1 open
    ASSERT_EQ(ante.HandNum(), 1);
    const int32_t before = Purse();
    ante.OnClick_SetAllHands();
    // The hands held 10, 30 and 40 (trips plus twice the ante), 80 in all. Three copies of hand 1
    // cost 90, so only 10 more is taken.
    EXPECT_EQ(Purse(), before - 10);
    // Hand 0 was already done and hand 2 stood higher; both are still overwritten with the open
    // hand's stakes.
    for (const StakesModel& s : stakes) {
        EXPECT_EQ(s.Trips, 10);
        EXPECT_EQ(s.Ante, 10);
    }
    ASSERT_TRUE(UntilState(HandState::Deal, 1.0));

    // A later round: the ante label shows ante and blind, with separators.
    Round().HandStakes[ante.HandNum()].Ante = 1000;
    ante.ShowCanvas(true);
    ante.RefreshStakesText();
    EXPECT_EQ(ante.AnteStakeTxt->GetText(), "$2,000");
}

TEST_F(TableViewsTest, TheOverlayOpensOnlyInTheAnteStateAndSetAllNeedsThePurse) {
    Start(GameModes::SideHustle, 30);
    AnteOverlayView& ante = *table->AnteOverlay;
    Round().HandStakes[0].Ante = 10; // copying it to two hands would cost 40
    ante.RefreshStakesText();
    EXPECT_FALSE(ante.SetAllHandsBtn->Interactable);
    const int32_t purse = Purse();
    // Called directly, past the disabled button: the handler has to refuse by itself.
    ante.OnClick_SetAllHands();
    EXPECT_EQ(Purse(), purse);
    EXPECT_EQ(Round().HandStakes[1].Ante, 0);
    // Each call closes one hand, and the third ends the Ante state.
    ante.OnClick_SetHand();
    ante.OnClick_SetHand();
    ante.OnClick_SetHand();
    ASSERT_TRUE(UntilState(HandState::Deal, 1.0));
    // Cleared so that the error below must come from the call that follows.
    rt.Logs().Clear();
    ante.ActivateForHand(0);
    EXPECT_FALSE(ante.IsShown());
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Ante overlay opened outside the Ante state"));
}

TEST_F(TableViewsTest, HandButtonsShowOnceAndAHiddenButtonTakesNoTap) {
    Start(GameModes::Showdown);
    ASSERT_TRUE(UntilReachable(Hand(0) + "/PlayBtn", 4.0));
    AnimState_HandButton& ctrl = *table->PlayerHandViews[0]->PlayBtnCtrl;
    EXPECT_EQ(ctrl.CurrentState(), AnimState_HandButton::ButtonState::Show);
    auto* animator = ctrl.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ctrl.TriggerState(true);
    // A trigger left set here could replay the show animation later.
    EXPECT_FALSE(animator->IsTriggerSet("Show")) << "showing a shown button fires nothing";
    ctrl.TriggerState(false);
    // No frame has run since the hide was asked for, so the button is blocked by the call itself
    // and not by the animation.
    EXPECT_FALSE(Reachable(Hand(0) + "/PlayBtn")) << "not tappable from the moment the hide starts";
}

TEST_F(TableViewsTest, TheSleeveLaysOutItsSlotsForTheNumberOfCheatCards) {
    struct Case {
        int32_t Cards;
        // One character for each of the five slots in order, '1' where the slot's card is active.
        std::string Active;
    };
    // One card takes the middle slot, two leave the middle empty, three fill the centre. Four has
    // no layout of its own: it logs an error and falls back to all five slots.
    for (const Case& c : {Case{1, "00100"}, Case{2, "01010"}, Case{3, "01110"}, Case{5, "11111"}, Case{4, "11111"}}) {
        GameTableScene::SharedGameState(rt).Settings.NumSleeveCards = c.Cards;
        rt.Logs().Clear();
        // The table is started anew for each count, after the setting has changed.
        Start(GameModes::Showdown);
        std::string active;
        for (int i = 0; i < 5; ++i)
            active += Find("GameTable/SleeveCardOverlay/Arm/SleeveCard" + std::to_string(i) + "/Card")->ActiveSelf() ? '1' : '0';
        EXPECT_EQ(active, c.Active) << c.Cards;
        EXPECT_EQ(rt.Logs().Contains(LogLevel::Error, "Unsupported # of sleeve cards: 4"), c.Cards == 4);
        EXPECT_EQ(table->SleeveCardOverlay->SleeveCards.size(), c.Cards == 4 ? 5u : static_cast<size_t>(c.Cards));
    }
}

TEST_F(TableViewsTest, WithoutSleeveCardsTheRiverEndsTheRoundAndKeepsTheTimeLeft) {
    GameTableScene::SharedGameState(rt).Settings.NumSleeveCards = 0;
    Start(GameModes::Showdown);
    // Each stage waits for the decisions of all three hands before the game moves on.
    for (HandState stage : {HandState::PreFlop, HandState::Flop, HandState::Turn, HandState::River}) {
        ASSERT_TRUE(UntilState(stage, 3.0));
        for (int h = 0; h < 3; ++h) Decide(h, false, stage);
    }
    // With no sleeve cards there is nothing to offer, so the last decision leads straight to the
    // house hand.
    EXPECT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
    EXPECT_GT(Round().SecondsRemaining, 0);
}

TEST_F(TableViewsTest, TheSleeveHighlightsTheHandCardOnOffer) {
    Start(GameModes::Showdown);
    for (HandState stage : {HandState::PreFlop, HandState::Flop, HandState::Turn, HandState::River}) {
        ASSERT_TRUE(UntilState(stage, 3.0));
        for (int h = 0; h < 3; ++h) Decide(h, false, stage);
    }
    rt.RunSeconds(0.5);
    PlayerHandView& hand = *table->PlayerHandViews[0];
    const auto tint = [](CardView* card) { return card->CardImage->GetColor(); };
    // The offer walks through the hands card by card: the first card of hand 0, then its second,
    // then the first card of hand 1. Each skip must clear the old highlight as well as set the new
    // one.
    EXPECT_EQ(tint(hand.Cards[0]), hand.Cards[0]->HighlightedColor);
    EXPECT_EQ(tint(hand.Cards[1]), hand.Cards[1]->NormalColor);
    ASSERT_TRUE(Click("GameTable/SleeveCardOverlay/Arm/SkipBtn"));
    rt.RunSeconds(0.5);
    EXPECT_EQ(tint(hand.Cards[0]), hand.Cards[0]->NormalColor);
    EXPECT_EQ(tint(hand.Cards[1]), hand.Cards[1]->HighlightedColor);
    ASSERT_TRUE(Click("GameTable/SleeveCardOverlay/Arm/SkipBtn"));
    rt.RunSeconds(0.5);
    EXPECT_EQ(tint(hand.Cards[1]), hand.Cards[1]->NormalColor);
    EXPECT_EQ(tint(table->PlayerHandViews[1]->Cards[0]), table->PlayerHandViews[1]->Cards[0]->HighlightedColor);
}

TEST_F(TableViewsTest, TheHeaderClockCountsTheAllotmentInShowdownOnly) {
    Start(GameModes::Showdown);
    HeaderView* header = Root().GetComponentInChildren<HeaderView>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), "5:00");
    EXPECT_TRUE(Find("Header/ScoreContainer")->ActiveSelf());
    // 299.55 s are left, which still rounds to 300 and shows as 5:00.
    rt.RunSeconds(0.45);
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), "5:00");
    rt.RunSeconds(0.1);
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), "4:59") << "shown once under 299.5 s";
    EXPECT_EQ(Game().SecondsRemaining, 299);

    // The second start swaps the mode, so the timer and score of the first game must not linger.
    Start(GameModes::SideHustle);
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), "");
    EXPECT_FALSE(Find("Header/ScoreContainer")->ActiveSelf());
    rt.RunSeconds(2.0);
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), "");
}

TEST_F(TableViewsTest, AnAllotmentOfZeroNeverStartsTheClock) {
    // Zero stands for no time limit, not for a clock that has already run out.
    GameTableScene::SharedGameState(rt).Settings.TimeAllotment = 0;
    Start(GameModes::Showdown);
    rt.RunSeconds(2.0);
    EXPECT_EQ(Txt("Header/TimerAmountTxt"), "");
}

TEST_F(TableViewsTest, DeferredAdvancesRunOnlyInTheStateTheyWereArmedIn) {
    Start(GameModes::Showdown);
    ASSERT_EQ(Game().CurrentHandState, HandState::Deal);
    // A stray end of the results (or of a deal not under way) moves nothing.
    table->OnResultsTimelineComplete();
    EXPECT_EQ(Game().CurrentHandState, HandState::Deal);
    ASSERT_TRUE(UntilState(HandState::PreFlop, 3.0));
    // The deal has already ended, so a second end signal must not push the game past PreFlop.
    table->OnDealCardsAnim_Complete();
    EXPECT_EQ(Game().CurrentHandState, HandState::PreFlop) << "the deal's end signal counts once";
    // The house hand's delayed step finds the game already moved on (here by hand) and does nothing.
    for (HandState stage : {HandState::PreFlop, HandState::Flop, HandState::Turn, HandState::River}) {
        ASSERT_TRUE(UntilState(stage, 3.0));
        for (int h = 0; h < 3; ++h) Decide(h, false, stage);
    }
    // Three hands of two cards make six offers, and skipping the last one moves on to the house
    // hand.
    for (int i = 0; i < 6; ++i) table->SleeveCardOverlay->OnClick_Skip();
    ASSERT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
    // Advances by hand while the house hand's own delayed step is still pending.
    Game().Raise_AdvanceToNextHandState();
    ASSERT_EQ(Game().CurrentHandState, HandState::HandResults);
    // Long enough for that step to fall due; if it did not check the state, it would carry the
    // game past HandResults.
    rt.RunSeconds(1.0);
    EXPECT_EQ(Game().CurrentHandState, HandState::HandResults);
}

TEST_F(TableViewsTest, BadCallsAreLoggedAndChangeNothing) {
    Start(GameModes::SideHustle, 100);
    rt.Logs().Clear();
    table->OnAnteStakeSet(7);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Ante set for a hand that is not dealt: 7"));
    table->PlayerHandViews[0]->SwapCard(Round().PlayerHands[0][0], 5);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "SwapCard: no card slot 5"));
    // Hands run from 0 to 2, so 3 is the first number out of range.
    table->AnteOverlay->ActivateForHand(3);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Ante overlay: no hand 3"));
    // A check in the Ante state is refused as such.
    table->PlayerHandViews[0]->DoAction_CheckFold(true);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "CheckFold button click during Ante state."));
    EXPECT_EQ(Game().CurrentHandState, HandState::Ante);
    // The purse is checked after all the refused calls together, so none of them may have charged
    // anything.
    EXPECT_EQ(Purse(), 100);
    // A play tapped outside its turn does nothing at all.
    table->PlayerHandViews[1]->OnClick_Play();
    EXPECT_EQ(Purse(), 100);
    EXPECT_EQ(Round().HandStakes[1].Play, 0);

    // A table left without its ante overlay: an error, and the round still waits for nothing it lacks.
    table->AnteOverlay = nullptr;
    Game().Raise_AdvanceToNextHandState(); // Deal
    Game().Raise_AdvanceToNextHandState(); // PreFlop: no stakes, the walk passes every stage
    // No hand has a stake, so no stage has a decision to wait for and one advance runs through to
    // the house hand.
    EXPECT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
}

} // namespace
} // namespace holdem::tablekit
