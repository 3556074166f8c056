/*
 * Runs the end-of-round overlay, from filling it in to moving the game on. Entering the results
 * state starts a new showing: it gets a fresh number, its flags are cleared, and the labels and
 * blocks are filled from the current round. Continue, Reset and the dialog's answers then lead to
 * AdvanceOnce, mostly by way of an ad callback. Those callbacks carry the showing's number and a
 * lifetime token, so a late answer is dropped when the component is gone, a newer showing has
 * begun or the state has moved on.
 */
#include "screens/results/HandResultsView.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "framework/ui/FormatNumber.h"
#include "screens/results/HandScoreBlockView.h"
#include "services/ads/AdCtrl.h"

namespace holdem {

namespace {
constexpr float kGainCountSeconds = 0.5f;
constexpr engine::Color kZeroGainColor{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

void HandResultsView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    const auto bind = [this](engine::Button* button, void (HandResultsView::*handler)()) {
        if (button) button->onClick.Bind(this, [this, handler] { (this->*handler)(); });
    };
    bind(ContinueBtn, &HandResultsView::OnContinue);
    bind(MenuBtn, &HandResultsView::OnClick_BackToMain);
    bind(ResetBtn, &HandResultsView::ShowResetShowdownDlg);
    bind(BackToMainBtn, &HandResultsView::OnClick_BackToMain);
    bind(ExitAppBtn, &HandResultsView::OnClick_ExitApp);
    if (MenuBtn) MenuBtn->Object().SetActive(CrossSceneData::IsSideHustle());
    ShowContinueButton(false);
}

bool HandResultsView::IsShown() const { return _canvasGroup && _canvasGroup->Alpha > 0.0f; }

void HandResultsView::ShowCanvas(bool showIt) {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) return;
    _canvasGroup->Show(showIt);
}

void HandResultsView::SetText(engine::Text* label, std::string txt) {
    if (!label) return;
    label->SetEnabled(false);
    label->SetText(std::move(txt));
    label->SetEnabled(true);
}

void HandResultsView::ShowContinueButton(bool show) {
    if (ContinueBtn) ContinueBtn->Interactable = show;
    if (ContinueBtnCtrl) ContinueBtnCtrl(show);
}

void HandResultsView::OnGameStateChanged(GameState::HandState state) {
    // Every other state change lands here and hides the overlay. The showing's number stays the
    // same, so it is the state test in IsOpen that turns away answers arriving after this.
    if (state != GameState::HandState::HandResults || CrossSceneData::IsBotTest || CrossSceneData::IsShowdown()) {
        ShowCanvas(false);
        ShowContinueButton(false);
        return;
    }
    if (!GameStateSync) {
        engine::Log::Error("HandResultsView has no game state");
        return;
    }
    // A new number makes callbacks that captured an earlier one stale. The flags are cleared with
    // it, but _launched needs no reset because it is compared with this number.
    ++_opening;
    _actionTaken = false;
    _dialogRaised = false;
    _advanced = false;
    if (ResetBtn) ResetBtn->Interactable = true;
    ShowCanvas(true);
    if (ActionSync) ActionSync->Raise_Action(GameAction::Show_HandResults);

    const RoundData& round = GameStateSync->CurrentRound();
    if (DealerHandBlock) DealerHandBlock->ShowCardsAndHandRank(round.BestHouseHand, round.HouseHand);
    const int32_t hands = GameStateSync->Settings.NumPlayerHands;
    for (int32_t i = 0; i < hands; ++i) {
        const auto at = static_cast<size_t>(i);
        // A hand is drawn only when its block, score, stakes and cards all exist; otherwise it is
        // logged and the remaining hands are still drawn.
        if (at >= HandScoreBlocks.size() || !HandScoreBlocks[at] || at >= round.HandScores.size() ||
            at >= round.HandStakes.size() || at >= round.PlayerHands.size()) {
            engine::Log::Error("Hand results have no block or results for hand " + std::to_string(i));
            continue;
        }
        HandScoreBlocks[at]->ShowHandScore(round, round.HandScores[at], round.HandStakes[at], round.PlayerHands[at],
                                           GameStateSync->Settings);
    }
    SetText(RiskTxt, std::to_string(round.Staked()));
    SetText(ReturnTxt, std::to_string(round.Returned()));
    ShowContinueButton(true);
    // Same test as in OnContinue: a purse below the starting bankroll leads to the reload dialog,
    // whose Yes or O.K. asks for this ad.
    if (GameStateSync->PurseRemaining() < CrossSceneData::BankrollStart) AdCtrl::PreloadAd(AdCtrl::Placements::ResetBankroll);
    SetNetGainText();
    AdCtrl::PreloadAd(AdCtrl::Placements::HandResults_SideHustle);
}

void HandResultsView::SetNetGainText() {
    if (!NetGainTxt || !GameStateSync) return;
    // A count left from the previous showing would go on writing its old score over the new text.
    _gainTween.Kill();
    const int32_t score = GameStateSync->CurrentRoundScore();
    if (score == 0) {
        _gainValueTween = 0;
        NetGainTxt->SetColor(kZeroGainColor);
        SetText(NetGainTxt, "0");
        return;
    }
    NetGainTxt->SetColor(score > 0 ? PositiveTextColor : NegativeTextColor);
    _gainValueTween = 0;
    TweenGainText(0);
    _gainTween = engine::Tweens::Int(
        this, [this] { return _gainValueTween; }, [this](int32_t v) { TweenGainText(v); }, score, kGainCountSeconds);
    // The count always ends on the round's score.
    _gainTween.OnComplete([this, score] { TweenGainText(score); });
    // If the tween is not running after creation, nothing would count up, so the final score is
    // written directly.
    if (!_gainTween.IsActive()) TweenGainText(score);
}

// Adds the plus sign by hand, since to_string gives only a minus: 25 reads "+25", -10 reads "-10"
// and 0 reads "0".
void HandResultsView::TweenGainText(int32_t num) {
    _gainValueTween = num;
    if (NetGainTxt) NetGainTxt->SetText(num > 0 ? "+" + std::to_string(num) : std::to_string(num));
}

bool HandResultsView::IsOpen(uint64_t opening) const {
    return opening == _opening && !_advanced && GameStateSync &&
           GameStateSync->CurrentHandState == GameState::HandState::HandResults;
}

void HandResultsView::AdvanceOnce(uint64_t opening) {
    if (!IsOpen(opening)) return;
    // Set before raising, so that a call arriving while the state change is being handled finds
    // this showing already closed.
    _advanced = true;
    GameStateSync->Raise_AdvanceToNextHandState();
}

void HandResultsView::OnContinue() {
    // One press, one advance: a second tap (or a tap after Reset) in the same showing does nothing.
    if (_actionTaken || !IsOpen(_opening)) return;
    _actionTaken = true;
    const uint64_t opening = _opening;
    auto life = LifeToken();
    // The ad's answer is ignored, so the round moves on with either value. The token is tested
    // first because AdvanceOnce reads members of this object.
    const auto afterAd = [this, life, opening](bool) {
        if (!life.expired()) AdvanceOnce(opening);
    };
    if (CrossSceneData::IsSideHustle()) {
        ShowContinueButton(false);
        if (GameStateSync->PurseRemaining() < CrossSceneData::BankrollStart) {
            // Continue has already set _actionTaken, which would make the dialog refuse to open;
            // this flag lets that one call through and is dropped right after it.
            _continuing = true;
            ShowResetShowdownDlg();
            _continuing = false;
            return;
        }
        AdCtrl::ShowAd(AdCtrl::Placements::HandResults_SideHustle, afterAd);
        return;
    }
    if (!CrossSceneData::IsFreePlayOnly) {
        AdvanceOnce(opening);
        return;
    }
    AdCtrl::ShowAd(AdCtrl::Placements::HandResults_Showdown, afterAd);
}

void HandResultsView::OnContinue_AdShown(bool) { AdvanceOnce(_opening); }

void HandResultsView::ShowResetShowdownDlg() {
    if (!DialogSync) {
        engine::Log::Error("HandResultsView has no dialog channel");
        return;
    }
    // From the Reset button this is the showing's one action; from Continue, Continue already took it.
    if (!IsOpen(_opening) || _dialogRaised) return;
    if (_actionTaken && !_continuing) return;
    _actionTaken = true;
    _dialogRaised = true;
    ShowContinueButton(false);
    if (ResetBtn) ResetBtn->Interactable = false;

    auto record = std::make_shared<GenericDialogDataModel>();
    record->SetTemplate(ResetSideHustleDlgTemplate);
    record->Title = "Reload";
    record->Body = "Current Bankroll<br>$" + FormatNumber::AddCommas(CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll) +
                   "<br> <br>New Bankroll<br>$" + std::to_string(CrossSceneData::BankrollStart);
    auto life = LifeToken();
    const uint64_t opening = _opening;
    // Builds one handler per button, differing only in whether it reloads. The token must be
    // tested before the number, as _opening is itself a member.
    const auto launch = [this, life, opening](bool reset) {
        return [this, life, opening, reset] {
            if (!life.expired() && opening == _opening) LaunchSideHustle(reset);
        };
    };
    // With money left the player may decline and play on with the current purse; an empty purse
    // offers only O.K., which reloads.
    if (GameStateSync && GameStateSync->PurseRemaining() > 0) {
        record->Buttons.push_back({"No", {}, launch(false)});
        record->Buttons.push_back({"Yes", {}, launch(true)});
    } else {
        record->Buttons.push_back({"O.K.", {}, launch(true)});
    }
    DialogSync->RaiseQueueDialogEvent(record);
}

void HandResultsView::LaunchSideHustle(bool reset) {
    if (!IsOpen(_opening)) return;
    // The reload is the answer of this showing: once.
    if (_launched == _opening) return;
    _launched = _opening;
    AdCtrl::Placements placement = AdCtrl::Placements::HandResults_SideHustle;
    if (reset) {
        // The new campaign is stored before the ad is requested, so the reload does not depend on
        // the ad's answer. Without a reload, only the ad and the advance follow.
        CrossSceneData::CurrentPlayerStats.StartNewSideHustle(CrossSceneData::BankrollStart);
        GameStateSync->CurrentRound().ClearScores();
        placement = AdCtrl::Placements::ResetBankroll;
    }
    const uint64_t opening = _opening;
    auto life = LifeToken();
    AdCtrl::ShowAd(placement, [this, life, opening](bool) {
        if (!life.expired()) AdvanceOnce(opening);
    });
}

void HandResultsView::OnClick_BackToMain() {
    GetRuntime().Scenes().LoadScene("MainMenu");
    ShowCanvas(false);
}

void HandResultsView::OnClick_ExitApp() {
    auto* app = GetRuntime().FindService<engine::Application>();
    if (!app) {
        engine::Log::Warning("No application to quit");
        return;
    }
    app->Quit();
}

} // namespace holdem
