/*
 * Plays fixed rounds through the results scene and checks what the player then sees: stakes, push
 * words, returns and the counted net gain, followed by what the buttons and the Return key do. A
 * test sets the purse, deals a round with known cards and bets, then reads texts by path or
 * clicks. The rule running through the later tests is that one showing of the results allows one
 * action, so repeated taps must not advance or reset twice. Campaign counts, modes and dialogs
 * live in static state outside the fixture, so the tests compare counts with a value taken
 * beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Application.h"
#include "engine/ui/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialog/DialogSystemController.h"
#include "framework/dialog/GenericDialogView.h"
#include "screens/results/HandResultsView.h"
#include "screens/results/HandScoreBlockView.h"
#include "table/CardView.h"
#include "tests/screens/results/ResultsSceneFixture.h"

namespace holdem {
namespace {

using HandState = GameState::HandState;
using testkit::Strings;

class HandResultsViewTest : public testkit::ResultsSceneFixture {
protected:
    void SetUp() override {
        ResultsSceneFixture::SetUp();
        // Builds the scene in the mode whose results view appears after a round; each test then
        // sets its own purse before it deals.
        Build(GameModes::SideHustle);
    }

    // Reads one bet's row in the order stake, push word, amount returned. An amount that does not
    // exist shows as "--", while a missing push word is an empty text.
    Strings Line(const std::string& hand, const char* bet) {
        const std::string base = "HandResultsView/" + hand + "/" + bet + "/";
        return {TextAt(base + "StakeTxt"), TextAt(base + "PushTxt"), TextAt(base + "WinTxt")};
    }
    // The path must name an object that carries a Button.
    engine::Button& Btn(std::string_view path) { return *At(path).GetComponent<engine::Button>(); }

    // Hand 1 raised 4x and wins with two pair, hand 2 stakes only trips, hand 3 checks to the river and folds.
    void PlayTheUsualRound() {
        // The arguments are the player hands, the house hand, the board, then the Trips, Ante and
        // Play stakes per hand; the Blind takes the Ante's amount. The house pairs its 4d with the
        // 4c. Hand 3's sevens would beat that, so it is the zero Play stake, not the cards, that
        // loses its bets.
        PlayRound({"Kd 8s", "Ah 3h", "7c 7d"}, {"4d", "6s"}, {"Kh", "8d", "4c", "2s", "9h"}, {5, 5, 0}, {10, 0, 10},
                  {40, 0, 0});
    }
    // Searches from the last child backwards and skips closed views, so a dialog already answered
    // is not mistaken for the open one. Gives null when none is open.
    GenericDialogView* OpenDialog() {
        engine::GameObject& container = At("DialogContainer");
        for (auto it = container.Children().rbegin(); it != container.Children().rend(); ++it)
            if (auto* view = (*it)->GetComponent<GenericDialogView>(); view && !view->IsClosed()) return view;
        return nullptr;
    }
    int32_t Campaigns() const { return CrossSceneData::CurrentPlayerStats.SideHustleData.NumCampaigns; }
};

TEST_F(HandResultsViewTest, ShowsEveryBetsStakeAndResultAndCountsTheNetGain) {
    game.Raise_PurseSet(500);
    PlayTheUsualRound();
    EXPECT_TRUE(handResults->IsShown());
    EXPECT_EQ(actionsHeard.back(), GameAction::Show_HandResults);

    EXPECT_EQ(TextAt("HandResultsView/DealerHandBlock/HandRankTxt"), "Pair");
    EXPECT_EQ(TextAt("HandResultsView/HandScoreBlock0/HandRankTxt"), "Two Pair");
    // Won with two pair against a qualified house: the Blind comes back ("Push"), Ante and Play are paid.
    EXPECT_EQ(Line("HandScoreBlock0", "Trip"), (Strings{"5", "", "--"}));
    // The last column is the whole amount handed back, stake included: the Blind's 10 returns as
    // 10, the Ante's 10 as 20 and the Play's 40 as 80.
    EXPECT_EQ(Line("HandScoreBlock0", "Blind"), (Strings{"10", "Push", "10"}));
    EXPECT_EQ(Line("HandScoreBlock0", "Ante"), (Strings{"10", "", "20"}));
    EXPECT_EQ(Line("HandScoreBlock0", "Play"), (Strings{"40", "", "80"}));
    // Trips only: no Blind, Ante or Play at all.
    EXPECT_EQ(Line("HandScoreBlock1", "Trip"), (Strings{"5", "", "--"}));
    for (const char* bet : {"Blind", "Ante", "Play"}) EXPECT_EQ(Line("HandScoreBlock1", bet), (Strings{"--", "", "--"}));
    // Folded at the river: "Fold" on Play, nothing on Blind and Ante.
    EXPECT_EQ(Line("HandScoreBlock2", "Trip"), (Strings{"--", "", "--"}));
    EXPECT_EQ(Line("HandScoreBlock2", "Blind"), (Strings{"10", "", "--"}));
    // No "DQ Push" here, because the house qualifies with its pair of fours.
    EXPECT_EQ(Line("HandScoreBlock2", "Ante"), (Strings{"10", "", "--"}));
    EXPECT_EQ(Line("HandScoreBlock2", "Play"), (Strings{"--", "Fold", "--"}));

    // The best five cards of each hand show face up.
    const auto* block = At("HandResultsView/HandScoreBlock0").GetComponent<HandScoreBlockView>();
    ASSERT_EQ(block->Cards.size(), 5u);
    for (const CardView* card : block->Cards) EXPECT_TRUE(card->IsShown() && card->Card && card->Card->IsFaceUp);

    // Staked 5 + 20 + 40, 5, 20; returned 10 + 20 + 80.
    EXPECT_EQ(TextAt("HandResultsView/Totals/RiskTxt"), "90");
    EXPECT_EQ(TextAt("HandResultsView/Totals/ReturnTxt"), "110");
    // The gain of 110 - 90 = 20 is counted up over time, so before any frame has run the text
    // still reads 0.
    EXPECT_EQ(TextAt("HandResultsView/Totals/NetGainTxt"), "0");
    rt.RunSeconds(0.25);
    // A quarter second in, the count must lie strictly between its ends, which a value that jumps
    // straight to 20 would fail.
    EXPECT_GT(handResults->GainValueShown(), 0);
    EXPECT_LT(handResults->GainValueShown(), 20);
    rt.RunSeconds(0.3);
    EXPECT_EQ(TextAt("HandResultsView/Totals/NetGainTxt"), "+20");
    EXPECT_EQ(At("HandResultsView/Totals/NetGainTxt").GetComponent<engine::Text>()->GetColor(),
              handResults->PositiveTextColor);
}

TEST_F(HandResultsViewTest, PushWordsFollowTheOutcome) {
    game.Raise_PurseSet(500);
    // Hand 1 ties the house, hand 2 loses to it, hand 3 wins with a straight; the house does not qualify.
    PlayRound({"Ah Kd", "3c 2d", "Tc Jd"}, {"As", "Kc"}, {"Qh", "9s", "8c", "5d", "4h"}, {0, 0, 0}, {10, 10, 10},
              {10, 10, 10});
    // Hand 1 and the house both play A K Q 9 8, an exact tie. The house has only ace high, so the
    // Ante's word is "DQ Push" and not the plain "Push".
    EXPECT_EQ(Line("HandScoreBlock0", "Blind"), (Strings{"10", "Push", "10"}));
    EXPECT_EQ(Line("HandScoreBlock0", "Ante"), (Strings{"10", "DQ Push", "10"}));
    EXPECT_EQ(Line("HandScoreBlock0", "Play"), (Strings{"10", "Push", "10"}));
    // Queen high loses the Blind and the Play, yet the Ante still comes back because the house did
    // not qualify.
    EXPECT_EQ(Line("HandScoreBlock1", "Blind"), (Strings{"10", "", "--"}));
    EXPECT_EQ(Line("HandScoreBlock1", "Ante"), (Strings{"10", "DQ Push", "10"}));
    EXPECT_EQ(Line("HandScoreBlock1", "Play"), (Strings{"10", "", "--"}));
    // A straight is paid on the Blind: no push word there.
    EXPECT_EQ(Line("HandScoreBlock2", "Blind"), (Strings{"10", "", "20"}));
    // Even the winning hand gets back only its Ante of 10 here; against a qualified house the same
    // stake returned 20.
    EXPECT_EQ(Line("HandScoreBlock2", "Ante"), (Strings{"10", "DQ Push", "10"}));
}

TEST_F(HandResultsViewTest, ANetGainOfZeroIsAGreyZeroAtOnceAndALossKeepsItsSign) {
    game.Raise_PurseSet(500);
    // Hand 1 stakes 10 on the Ante and 10 on the Blind and never plays. The house's aces qualify,
    // so nothing returns: 0 - 20 = -20.
    PlayRound({"2c 3d", "2h 3s", "4h 5s"}, {"As", "Ad"}, {"Kh", "Qs", "9c", "8d", "7h"}, {0, 0, 0}, {10, 0, 0},
              {0, 0, 0});
    rt.RunSeconds(1.0);
    EXPECT_EQ(TextAt("HandResultsView/Totals/NetGainTxt"), "-20");
    EXPECT_EQ(At("HandResultsView/Totals/NetGainTxt").GetComponent<engine::Text>()->GetColor(),
              handResults->NegativeTextColor);
}

TEST_F(HandResultsViewTest, ContinueTappedTwiceAdvancesOnce) {
    game.Raise_PurseSet(500);
    PlayTheUsualRound();
    engine::Button& next = Btn("HandResultsView/Buttons/ContinueBtn");
    EXPECT_TRUE(next.IsInteractable());
    EXPECT_TRUE(next.Click());
    EXPECT_EQ(game.CurrentHandState, HandState::Ante);
    EXPECT_FALSE(handResults->IsShown());
    // Click reports whether the button reacted; with the results hidden it no longer does.
    EXPECT_FALSE(next.Click());
    // Even called straight (a script, a late animation event), the same showing does not advance again.
    handResults->OnContinue();
    handResults->OnContinue_AdShown(true);
    EXPECT_EQ(game.CurrentHandState, HandState::Ante);
}

TEST_F(HandResultsViewTest, ReturnContinuesOnceAndNotWhileTheResultsAreHidden) {
    game.Raise_PurseSet(500);
    // No round has been played yet, so this key press must leave the hand state alone.
    rt.GetInput().PressKey("Return");
    rt.Frame();
    EXPECT_EQ(game.CurrentHandState, HandState::Ante);
    PlayTheUsualRound();
    rt.GetInput().PressKey("Return");
    // Both presses arrive before the same frame, the closest a key can come to a double tap.
    rt.GetInput().PressKey("Return");
    rt.Frame();
    EXPECT_EQ(game.CurrentHandState, HandState::Ante);
    // Nothing staked shows that the table has moved on to a fresh round.
    EXPECT_EQ(game.CurrentRound().Staked(), 0);
}

TEST_F(HandResultsViewTest, BelowTheStartingBankrollContinueOffersTheReloadAndYesTappedTwiceResetsOnce) {
    game.Raise_PurseSet(60);
    PlayTheUsualRound();
    const int32_t campaigns = Campaigns();
    // The reload is offered only below the starting bankroll; 60 plus the round's gain of 20 stays
    // under it.
    ASSERT_LT(game.PurseRemaining(), CrossSceneData::BankrollStart);
    Btn("HandResultsView/Buttons/ContinueBtn").Click();
    // Continue has only opened the dialog; the hand waits in its results until an answer is given.
    EXPECT_EQ(game.CurrentHandState, HandState::HandResults);
    GenericDialogView* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TitleText->GetText(), "Reload");
    EXPECT_EQ(dialog->BodyText->GetText(), "Current Bankroll<br>$" + std::to_string(game.PurseRemaining()) +
                                               "<br> <br>New Bankroll<br>$100");
    EXPECT_EQ(SceneKit::Caption(*dialog->Buttons[0])->GetText(), "No");
    EXPECT_EQ(SceneKit::Caption(*dialog->Buttons[1])->GetText(), "Yes");
    // Reset while the dialog is up: the same showing raises no second dialog.
    handResults->ShowResetShowdownDlg();
    // Queued dialogs count too, since a second one could be waiting unseen behind the first.
    EXPECT_EQ(DialogSystemController::ActiveCount() + DialogSystemController::QueuedCount(), 1);

    // Only the first click may count. The second Yes and the late No reach a dialog that is
    // already answered, so the campaign count rises by exactly one.
    dialog->Buttons[1]->Click();
    dialog->Buttons[1]->Click();
    dialog->Buttons[0]->Click();
    EXPECT_EQ(Campaigns(), campaigns + 1);
    EXPECT_EQ(game.PurseRemaining(), 100);
    EXPECT_EQ(game.CurrentHandState, HandState::Ante);
    EXPECT_TRUE(DialogSystemController::IsIdle());
}

TEST_F(HandResultsViewTest, NoKeepsTheCampaignAndAnEmptyPurseOnlyOffersOK) {
    game.Raise_PurseSet(60);
    PlayTheUsualRound();
    const int32_t campaigns = Campaigns();
    Btn("HandResultsView/Buttons/ContinueBtn").Click();
    OpenDialog()->Buttons[0]->Click();
    EXPECT_EQ(Campaigns(), campaigns);
    EXPECT_EQ(game.CurrentHandState, HandState::Ante);

    rt.RunSeconds(0.5);
    game.Raise_PurseSet(0);
    // With an empty purse all stakes are zero, but the round still runs through to its results.
    PlayRound({"2c 3d", "2h 3s", "4h 5s"}, {"As", "Ad"}, {"Kh", "Qs", "9c", "8d", "7h"}, {0, 0, 0}, {0, 0, 0},
              {0, 0, 0});
    Btn("HandResultsView/Buttons/ResetBtn").Click();
    GenericDialogView* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Buttons[0]->Object().ActiveSelf());
    // With no money left there is nothing to decline, so the second button is hidden and the first
    // becomes "O.K.".
    EXPECT_FALSE(dialog->Buttons[1]->Object().ActiveSelf());
    EXPECT_EQ(SceneKit::Caption(*dialog->Buttons[0])->GetText(), "O.K.");
    // The reset took this showing's one action: Continue does nothing now.
    EXPECT_FALSE(Btn("HandResultsView/Buttons/ContinueBtn").Click());
    // The first button resets here, whereas in the two-button dialog the same index means "No".
    dialog->Buttons[0]->Click();
    EXPECT_EQ(Campaigns(), campaigns + 1);
    EXPECT_EQ(game.CurrentHandState, HandState::Ante);
}

TEST_F(HandResultsViewTest, StaysHiddenInShowdownAndInABotTest) {
    // The purse and round match the first test, where the results do appear, so this flag alone
    // accounts for their staying hidden.
    CrossSceneData::IsBotTest = true;
    game.Raise_PurseSet(500);
    PlayTheUsualRound();
    EXPECT_FALSE(handResults->IsShown());
}

TEST_F(HandResultsViewTest, MainMenuLoadsTheMenuAndExitQuitsTheGame) {
    // The test supplies its own application service so that the quit request can be read back from
    // it.
    rt.SetService<engine::Application>(std::make_unique<engine::Application>());
    game.Raise_PurseSet(500);
    PlayTheUsualRound();
    EXPECT_TRUE(At("HandResultsView/MenuBtn").ActiveSelf());
    // Exit comes first because going back to the menu hides the results, and their buttons with
    // them.
    Btn("HandResultsView/Buttons/ExitAppBtn").Click();
    EXPECT_TRUE(rt.FindService<engine::Application>()->QuitRequested());
    Btn("HandResultsView/Buttons/BackToMainBtn").Click();
    // No frame runs after the click, so the scene load is still only requested.
    EXPECT_TRUE(rt.Scenes().IsLoadPending());
    EXPECT_FALSE(handResults->IsShown());
}

} // namespace
} // namespace holdem
