#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "table/CardView.h"
#include "table/PlayerHandView.h"
#include "tests/scenes/TableScoring.h"
#include "tests/scenes/TableSceneKit.h"

namespace holdem::tablekit {
namespace {

// Buttons and texts of the stake panel that covers the table while the hands are staked, by name.
class SideHustleTableTest : public TableSceneTest {
protected:
    static std::string Panel(std::string_view name) { return "GameTable/AnteOverlay/AntePanel/" + std::string(name); }
};

float Alpha(engine::GameObject* object) { return object ? engine::CanvasGroup::EffectiveAlpha(*object) : -1.0f; }

TEST_F(SideHustleTableTest, ARoundFromTheStakesToTheResultsMovesThePurseByTheStakesAndThePaytables) {
    Start(GameModes::SideHustle, 1000);
    ASSERT_EQ(Game().CurrentHandState, HandState::Ante);
    EXPECT_EQ(Alpha(Find("GameTable/AnteOverlay")), 1.0f);
    EXPECT_EQ(Txt("Header/PurseHeaderTxt"), "Purse");

    // Hand 0: trips 5, ante up twice, down once, up again.
    ASSERT_TRUE(Click(Panel("Chip5Img")));
    ASSERT_TRUE(Click(Panel("IncTripBtn")));
    EXPECT_EQ(Purse(), 995);
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    EXPECT_EQ(Purse(), 975);
    ASSERT_TRUE(Click(Panel("DecAnteBtn")));
    EXPECT_EQ(Purse(), 985);
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    EXPECT_EQ(Txt(Panel("TripStakeTxt")), "$5");
    EXPECT_EQ(Txt(Panel("AnteStakeTxt")), "$20");
    EXPECT_EQ(Purse(), 975);
    ASSERT_TRUE(Click(Panel("SetBtn")));
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/AnteBidArea/AnteValueTxt"), "10");
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/TripBidArea/TripValueTxt"), "5");

    // Hand 1: ante 20 and trips 2, then copied to every hand: hand 0 gets 17 back's worth of change
    // (-3 trips, +20 ante and blind), hand 2 costs 42.
    ASSERT_TRUE(Click(Panel("Chip20Img")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    ASSERT_TRUE(Click(Panel("Chip1Img")));
    ASSERT_TRUE(Click(Panel("IncTripBtn")));
    ASSERT_TRUE(Click(Panel("IncTripBtn")));
    EXPECT_EQ(Purse(), 933);
    ASSERT_TRUE(Click(Panel("SetAllHandsBtn")));
    EXPECT_EQ(Purse(), 874);
    EXPECT_FALSE(Click(Panel("SetAllHandsBtn"))) << "the overlay is closed";
    for (int h = 0; h < 3; ++h) {
        EXPECT_EQ(Round().HandStakes[h].Trips, 2);
        EXPECT_EQ(Round().HandStakes[h].Ante, 20);
    }
    int64_t staked = 1000 - 874;

    ASSERT_TRUE(UntilState(HandState::Deal, 2.0));
    ASSERT_TRUE(UntilState(HandState::PreFlop, 5.0));
    // After the deal every card lies face down: the hands waiting their turn too.
    for (int h : {1, 2})
        for (CardView* card : table->PlayerHandViews[h]->Cards) {
            EXPECT_FALSE(card->Card->IsFaceUp);
            EXPECT_EQ(Alpha(&card->Object()), 1.0f);
        }
    for (CardView* card : table->CommunityCards) {
        ASSERT_TRUE(card->Card);
        EXPECT_FALSE(card->Card->IsFaceUp);
        EXPECT_EQ(card->CardImage->GetSprite().Name(), "card/back/4");
        EXPECT_EQ(Alpha(&card->Object()), 1.0f);
    }

    // Pre-flop: hand 0 plays 4x; a second tap spends nothing.
    ASSERT_TRUE(UntilReachable(Hand(0) + "/PlayBtn", 3.0));
    EXPECT_EQ(Txt(Hand(0) + "/PlayBtn/Text"), "Play 4x");
    EXPECT_TRUE(Round().PlayerHands[0][0]->IsFaceUp);
    ASSERT_TRUE(Click(Hand(0) + "/PlayBtn"));
    EXPECT_FALSE(Click(Hand(0) + "/PlayBtn"));
    EXPECT_EQ(Purse(), 874 - 80);
    staked += 80;
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/PlayBidArea/PlayValueTxt"), "80");
    for (int h : {1, 2}) {
        ASSERT_TRUE(UntilReachable(Hand(h) + "/CheckFoldBtn", 3.0)) << h;
        EXPECT_EQ(Txt(Hand(h) + "/CheckFoldBtn/Text"), "Check");
        ASSERT_TRUE(Click(Hand(h) + "/CheckFoldBtn"));
    }

    // Flop: hand 0 has played and is skipped; hand 1 plays 3x, hand 2 checks.
    ASSERT_TRUE(UntilState(HandState::Flop, 1.0));
    ASSERT_TRUE(UntilReachable(Hand(1) + "/PlayBtn", 3.0));
    EXPECT_FALSE(Reachable(Hand(0) + "/PlayBtn"));
    EXPECT_EQ(Txt(Hand(1) + "/PlayBtn/Text"), "Play 3x");
    ASSERT_TRUE(Click(Hand(1) + "/PlayBtn"));
    staked += 60;
    ASSERT_TRUE(UntilReachable(Hand(2) + "/CheckFoldBtn", 3.0));
    ASSERT_TRUE(Click(Hand(2) + "/CheckFoldBtn"));

    // Turn: hand 2 checks again; river: it folds.
    ASSERT_TRUE(UntilState(HandState::Turn, 1.0));
    ASSERT_TRUE(UntilReachable(Hand(2) + "/CheckFoldBtn", 3.0));
    EXPECT_EQ(Txt(Hand(2) + "/PlayBtn/Text"), "Play 2x");
    ASSERT_TRUE(Click(Hand(2) + "/CheckFoldBtn"));
    ASSERT_TRUE(UntilState(HandState::River, 1.0));
    ASSERT_TRUE(UntilReachable(Hand(2) + "/CheckFoldBtn", 3.0));
    EXPECT_EQ(Txt(Hand(2) + "/CheckFoldBtn/Text"), "Fold");
    ASSERT_TRUE(Click(Hand(2) + "/CheckFoldBtn"));
    EXPECT_EQ(Txt(Hand(2) + "/Stakes/PlayBidArea/PlayValueTxt"), "Fold");
    EXPECT_EQ(Purse(), 1000 - staked);

    // The house hand turns over and the deal button offers the results.
    ASSERT_TRUE(UntilState(HandState::RevealHouseHand, 1.0));
    ASSERT_TRUE(UntilReachable("GameTable/DealBtn", 2.0));
    EXPECT_EQ(Txt("GameTable/DealBtn/Text"), "Results");
    rt.RunSeconds(0.5);
    for (CardView* card : table->HouseHand) EXPECT_TRUE(card->Card->IsFaceUp);
    for (CardView* card : table->CommunityCards) EXPECT_TRUE(card->Card->IsFaceUp);

    int64_t returned = 0;
    for (int h = 0; h < 3; ++h) returned += ExpectedReturn(Round(), h, Round().HandStakes[h], Game().Settings);
    ASSERT_TRUE(Click("GameTable/DealBtn"));
    EXPECT_FALSE(Click("GameTable/DealBtn")) << "a second tap on Results";
    EXPECT_EQ(Game().CurrentHandState, HandState::HandResults);
    EXPECT_EQ(Round().Staked(), staked);
    EXPECT_EQ(Round().Returned(), returned);
    EXPECT_EQ(Purse(), 1000 - staked + returned);

    // The hand results: every line's stake and win, and the push words the cards call for.
    ASSERT_EQ(engine::CanvasGroup::EffectiveAlpha(*Find("HandResultsView")), 1.0f);
    EXPECT_EQ(Txt("HandResultsView/Totals/RiskTxt"), std::to_string(staked));
    EXPECT_EQ(Txt("HandResultsView/Totals/ReturnTxt"), std::to_string(returned));
    for (int h = 0; h < 3; ++h) {
        const std::string block = "HandResultsView/HandScoreBlock" + std::to_string(h) + "/";
        const StakesModel& s = Round().HandStakes[h];
        EXPECT_EQ(Txt(block + "Trip/StakeTxt"), "2");
        EXPECT_EQ(Txt(block + "Blind/StakeTxt"), "20");
        EXPECT_EQ(Txt(block + "Play/StakeTxt"), s.Play ? std::to_string(s.Play) : "--");
        const PushWords words = ExpectedPushWords(Round(), h, s);
        EXPECT_EQ(Txt(block + "Blind/PushTxt"), words.Blind) << h;
        EXPECT_EQ(Txt(block + "Ante/PushTxt"), words.Ante) << h;
        EXPECT_EQ(Txt(block + "Play/PushTxt"), words.Play) << h;
        EXPECT_EQ(Txt(block + "HandRankTxt"), Round().HandScores[h].BestPlayerHand.HandRankString());
    }
    rt.RunSeconds(1.0);
    const int64_t gain = returned - staked;
    EXPECT_EQ(Txt("HandResultsView/Totals/NetGainTxt"), (gain > 0 ? "+" : "") + std::to_string(gain));

    // Continue, tapped twice: one advance to the next round's stakes, nothing staked yet.
    const int32_t purse = Purse();
    ASSERT_TRUE(UntilReachable("HandResultsView/Buttons/ContinueBtn", 2.0));
    ASSERT_TRUE(Click("HandResultsView/Buttons/ContinueBtn"));
    Click("HandResultsView/Buttons/ContinueBtn");
    rt.RunSeconds(0.5);
    EXPECT_EQ(Game().CurrentHandState, HandState::Ante);
    EXPECT_EQ(Purse(), purse);
    for (const StakesModel& s : Round().HandStakes) EXPECT_EQ(s.TotalStakes(), 0);
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*Find("HandResultsView")), 0.0f);
    EXPECT_EQ(Alpha(Find("GameTable/AnteOverlay")), 1.0f);
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/AnteBidArea/AnteValueTxt"), "--");
}

TEST_F(SideHustleTableTest, TheKeyboardPlaysARoundAsTheButtonsDo) {
    Start(GameModes::SideHustle, 500);
    Press("2");  // the 5 chip
    Press("Up"); // ante 5 with its blind
    EXPECT_EQ(Purse(), 490);
    Press("Up");
    Press("Down");
    EXPECT_EQ(Purse(), 490);
    Press("S");
    Press("A"); // hand 1 (nothing staked) copied to all: hand 0 is refunded
    EXPECT_EQ(Purse(), 500);
    // No hand is staked: after the deal every stage passes at once up to the results.
    ASSERT_TRUE(UntilReachable("GameTable/DealBtn", 5.0));
    EXPECT_EQ(Game().CurrentHandState, HandState::RevealHouseHand);
    Press("Return");
    EXPECT_EQ(Game().CurrentHandState, HandState::HandResults);
    EXPECT_EQ(Purse(), 500);
}

TEST_F(SideHustleTableTest, HandsWithoutAnteAreMarkedAndAKeyPlaysTheOneWhoseTurnItIs) {
    Start(GameModes::SideHustle, 500);
    ASSERT_TRUE(Click(Panel("Chip5Img")));
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(Click(Panel("IncTripBtn")));
    ASSERT_TRUE(Click(Panel("SetBtn")));
    EXPECT_EQ(Purse(), 485);
    ASSERT_TRUE(UntilState(HandState::PreFlop, 5.0));
    ASSERT_TRUE(UntilReachable(Hand(1) + "/PlayBtn", 3.0));
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/AnteBidArea/AnteValueTxt"), "--");
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/TripBidArea/TripValueTxt"), "--");
    EXPECT_FALSE(Find(Hand(0) + "/Stakes/PlayBidArea")->ActiveSelf());
    Press("P");
    EXPECT_EQ(Purse(), 465);
    EXPECT_EQ(Round().HandStakes[1].Play, 20);
    // Hand 2 holds only a trips bet: it turns up and passes by itself, once, and the walk moves on.
    ASSERT_TRUE(UntilState(HandState::RevealHouseHand, 5.0));
    EXPECT_EQ(Txt(Hand(2) + "/Stakes/TripBidArea/TripValueTxt"), "5");
}

TEST_F(SideHustleTableTest, ATripsOnlyHandsLateAutomaticCheckNeitherRewalksNorAdvancesTheStage) {
    Start(GameModes::SideHustle, 500);
    ASSERT_TRUE(Click(Panel("Chip5Img")));
    ASSERT_TRUE(Click(Panel("IncTripBtn"))); // hand 0: trips only
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn"))); // hand 1: ante 5
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn"))); // hand 2: ante 5
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(UntilState(HandState::PreFlop, 5.0));
    // Hand 0 turns up and will check by itself; the walk is already at hand 1.
    EXPECT_EQ(table->WalkHand(), 1);
    // Long after hand 0's reveal has ended, the stage still waits for hand 1 alone.
    rt.RunSeconds(2.0);
    EXPECT_EQ(Game().CurrentHandState, HandState::PreFlop);
    EXPECT_EQ(table->WalkHand(), 1);
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/TripBidArea/TripValueTxt"), "5");
    Decide(1, false, HandState::PreFlop);
    Decide(2, false, HandState::PreFlop);
    ASSERT_TRUE(UntilState(HandState::Flop, 1.0));
    EXPECT_EQ(table->WalkHand(), 1) << "one walk, one advance: the flop starts at hand 1";
    Decide(1, false, HandState::Flop);
    Decide(2, false, HandState::Flop);
    EXPECT_EQ(Game().CurrentHandState, HandState::Turn);
}

TEST_F(SideHustleTableTest, ATooSmallPurseFoldsAtTheRiverByItselfAndChecksEarlierStagesAfterTheReveal) {
    Start(GameModes::SideHustle, 29);
    ASSERT_TRUE(Click(Panel("Chip5Img")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn"))); // ante 10: the purse keeps 9, less than any play
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(Click(Panel("SetBtn")));
    EXPECT_EQ(Purse(), 9);
    // The hand cannot pay 4x: it turns up staggered and checks when the move ends; no buttons ever.
    ASSERT_TRUE(UntilState(HandState::PreFlop, 5.0));
    EXPECT_FALSE(Reachable(Hand(0) + "/PlayBtn"));
    ASSERT_TRUE(UntilState(HandState::RevealHouseHand, 5.0));
    EXPECT_EQ(Txt(Hand(0) + "/Stakes/PlayBidArea/PlayValueTxt"), "Fold");
    EXPECT_EQ(Round().HandStakes[0].Play, 0);
    EXPECT_EQ(Purse(), 9);
}

// A round with nothing staked, through to the results' continue.
class ReloadTableTest : public SideHustleTableTest {
protected:
    void EmptyRoundToContinue() {
        ASSERT_EQ(Game().CurrentHandState, HandState::Ante);
        ASSERT_TRUE(Click(Panel("SetAllHandsBtn")));
        ASSERT_TRUE(UntilReachable("GameTable/DealBtn", 5.0));
        ASSERT_TRUE(Click("GameTable/DealBtn"));
        ASSERT_TRUE(UntilReachable("HandResultsView/Buttons/ContinueBtn", 2.0));
        ASSERT_TRUE(Click("HandResultsView/Buttons/ContinueBtn"));
        rt.Frame();
    }
    std::string DialogButton(int i) const { return "DialogContainer/GenericDialog/Panel/ButtonRow/Button" + std::to_string(i); }
    bool DialogShown() const {
        engine::GameObject* dialog = Find("DialogContainer/GenericDialog");
        return dialog && engine::CanvasGroup::EffectiveAlpha(*dialog) > 0.0f;
    }
};

TEST_F(ReloadTableTest, BelowTheStartingBankrollContinueOffersAReloadNoKeepsTheCampaignYesStartsAnew) {
    Start(GameModes::SideHustle, 60);
    EmptyRoundToContinue();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Txt("DialogContainer/GenericDialog/Panel/TitleText"), "Reload");
    EXPECT_EQ(Txt("DialogContainer/GenericDialog/Panel/BodyText"), "Current Bankroll<br>$60<br> <br>New Bankroll<br>$100");
    EXPECT_EQ(Txt(DialogButton(0) + "/Text"), "No");
    EXPECT_EQ(Txt(DialogButton(1) + "/Text"), "Yes");
    EXPECT_EQ(Game().CurrentHandState, HandState::HandResults) << "the dialog waits for an answer";
    ASSERT_TRUE(Click(DialogButton(0)));
    rt.RunSeconds(0.5);
    EXPECT_EQ(Game().CurrentHandState, HandState::Ante);
    EXPECT_EQ(Purse(), 60);
    const int32_t campaigns = CrossSceneData::CurrentPlayerStats.SideHustleData.NumCampaigns;

    // Next round: "Yes", tapped twice, reloads once and advances once.
    EmptyRoundToContinue();
    ASSERT_TRUE(DialogShown());
    ASSERT_TRUE(Click(DialogButton(1)));
    EXPECT_FALSE(Click(DialogButton(1)));
    rt.RunSeconds(0.5);
    EXPECT_EQ(Purse(), 100);
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.SideHustleData.NumCampaigns, campaigns + 1);
    EXPECT_EQ(Game().CurrentHandState, HandState::Ante);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Txt("Header/PurseArea/PurseTxt").empty(), false);
    rt.RunSeconds(1.5);
    EXPECT_EQ(Txt("Header/PurseArea/PurseTxt"), "100") << "the purse display ends on the reloaded bankroll";
}

TEST_F(ReloadTableTest, AnEmptyPurseOffersOnlyOKWhichReloads) {
    Start(GameModes::SideHustle, 0);
    EmptyRoundToContinue();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Txt(DialogButton(0) + "/Text"), "O.K.");
    EXPECT_FALSE(Find(DialogButton(1))->ActiveSelf());
    ASSERT_TRUE(Click(DialogButton(0)));
    rt.RunSeconds(0.5);
    EXPECT_EQ(Purse(), 100);
    EXPECT_EQ(Game().CurrentHandState, HandState::Ante);
}

// The hand that checks last in a stage is the first to decide in the next one, in the same frame: it
// must come up fanned, not stay lying staggered as the check left it.
TEST_F(SideHustleTableTest, AHandThatChecksLastAndDecidesFirstInTheNextStageComesUpFanned) {
    Start(GameModes::SideHustle, 500);
    ASSERT_TRUE(Click(Panel("Chip5Img")));
    ASSERT_TRUE(Click(Panel("SetBtn"))); // hands 0 and 1 sit out
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    ASSERT_TRUE(Click(Panel("SetBtn")));
    ASSERT_TRUE(UntilState(HandState::PreFlop, 5.0));
    auto* position = Find(Hand(2) + "/HandPosition")->GetComponent<engine::Animator>();
    auto* left = Find(Hand(2) + "/HandPosition/Cards/CardSlot_LC")->GetComponent<engine::Animator>();
    auto* right = Find(Hand(2) + "/HandPosition/Cards/CardSlot_RC")->GetComponent<engine::Animator>();
    for (HandState stage : {HandState::PreFlop, HandState::Flop, HandState::Turn, HandState::River}) {
        ASSERT_TRUE(UntilReachable(Hand(2) + "/CheckFoldBtn", 3.0)) << ToString(stage);
        rt.RunSeconds(0.5);
        EXPECT_TRUE(position->IsInState("Up")) << ToString(stage) << ": " << position->CurrentStateName();
        EXPECT_TRUE(left->IsInState("Fan")) << ToString(stage) << ": " << left->CurrentStateName();
        EXPECT_TRUE(right->IsInState("Fan")) << ToString(stage) << ": " << right->CurrentStateName();
        if (stage == HandState::River) break;
        Decide(2, false, stage);
        rt.RunSeconds(0.5);
    }
    Decide(2, false, HandState::River);
    rt.RunSeconds(0.5);
    EXPECT_TRUE(position->IsInState("Down")) << position->CurrentStateName();
    EXPECT_TRUE(left->IsInState("Stagger")) << left->CurrentStateName();
}

// Antes that the purse left over cannot play fold by themselves at the river: the stake panel says so
// while the stakes can still be mended, and goes back to its advice when they are.
TEST_F(SideHustleTableTest, TheStakePanelWarnsWhenThePurseLeftCannotPlayTheAntes) {
    Start(GameModes::SideHustle, 100);
    const std::string advice = Txt(Panel("HintTxt"));
    ASSERT_TRUE(Click(Panel("Chip20Img")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn"))); // ante 20 costs 40; 60 left covers a play
    EXPECT_EQ(Txt(Panel("HintTxt")), advice);
    ASSERT_TRUE(Click(Panel("IncAnteBtn"))); // ante 40 costs 80; 20 left cannot play it
    EXPECT_EQ(Purse(), 20);
    EXPECT_EQ(Txt(Panel("HintTxt")), "Keep $40 back: a hand you cannot play folds");
    ASSERT_TRUE(Click(Panel("SetBtn")));
    EXPECT_EQ(Txt(Panel("HintTxt")), "Keep $40 back: a hand you cannot play folds") << "hand 1 still counts";
    ASSERT_TRUE(Click(Panel("SetAllHandsBtn"))); // zero everywhere: hand 1 is refunded
    EXPECT_EQ(Purse(), 100);
    ASSERT_TRUE(UntilReachable("GameTable/DealBtn", 10.0));
    ASSERT_TRUE(Click("GameTable/DealBtn"));
    ASSERT_TRUE(UntilReachable("HandResultsView/Buttons/ContinueBtn", 5.0));
    ASSERT_TRUE(Click("HandResultsView/Buttons/ContinueBtn"));
    ASSERT_TRUE(UntilState(HandState::Ante, 5.0));
    EXPECT_EQ(Txt(Panel("HintTxt")), advice) << "a new round starts from no stakes";
}

// The step buttons that would be refused look it: greyed while the purse cannot pay the step or the
// stake is at its floor, live again as soon as the step or the stake changes.
TEST_F(SideHustleTableTest, StepButtonsThatWouldBeRefusedAreNotLive) {
    Start(GameModes::SideHustle, 9);
    auto live = [&](const char* button) { return Btn(Panel(button)).IsInteractable(); };
    ASSERT_TRUE(Click(Panel("Chip5Img")));
    EXPECT_FALSE(live("IncAnteBtn")) << "ante 5 and its blind cost 10";
    EXPECT_TRUE(live("IncTripBtn"));
    EXPECT_FALSE(live("DecTripBtn"));
    EXPECT_FALSE(live("DecAnteBtn"));
    ASSERT_TRUE(Click(Panel("IncTripBtn")));
    EXPECT_EQ(Purse(), 4);
    EXPECT_FALSE(live("IncTripBtn")) << "4 left, the step is 5";
    EXPECT_TRUE(live("DecTripBtn"));
    ASSERT_TRUE(Click(Panel("Chip1Img")));
    EXPECT_TRUE(live("IncTripBtn")) << "a smaller chip fits the purse again";
    EXPECT_TRUE(live("IncAnteBtn"));
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    ASSERT_TRUE(Click(Panel("IncAnteBtn")));
    EXPECT_EQ(Purse(), 0);
    EXPECT_FALSE(live("IncAnteBtn"));
    EXPECT_FALSE(live("IncTripBtn"));
    EXPECT_FALSE(Click(Panel("IncAnteBtn")));
    EXPECT_EQ(Round().HandStakes[0].Ante, 2);
    EXPECT_TRUE(live("DecAnteBtn"));
    // The next hand starts from nothing: nothing to lower, nothing left to raise with.
    ASSERT_TRUE(Click(Panel("SetBtn")));
    EXPECT_FALSE(live("DecTripBtn"));
    EXPECT_FALSE(live("DecAnteBtn"));
    EXPECT_FALSE(live("IncTripBtn"));
}

} // namespace
} // namespace holdem::tablekit
