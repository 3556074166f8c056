/*
 * Edits the trips and ante of one hand at a time and settles the difference with the purse at each
 * click. ActivateForHand() opens the overlay on a hand; the stake handlers first ask Editing(),
 * then change the round's own stakes, raise the purse change, refresh the panel and broadcast the
 * action. Setting a hand moves on to the next one, and setting the last closes the overlay.
 * Throughout, one unit of ante costs two from the purse, while one unit of trips costs one.
 */
#include "table/AnteOverlayView.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/GameState.h"
#include "framework/ui/FormatNumber.h"

namespace holdem {

namespace {
using HandState = GameState::HandState;
}

void AnteOverlayView::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    ShowCanvas(false);
    // The label's initial text and colour are the normal hint; RefreshHint() goes back to them
    // when its warning no longer applies.
    if (HintTxt) {
        _hintText = HintTxt->GetText();
        _hintColor = HintTxt->GetColor();
    }
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->AnchorMin.x = 0.0f;
        rect->AnchorMax.x = 1.0f;
    }
    auto bind = [this](engine::Button* button, void (AnteOverlayView::*handler)()) {
        if (button) button->onClick.Bind(this, [this, handler] { (this->*handler)(); });
    };
    bind(IncTripBtn, &AnteOverlayView::OnClick_IncTrip);
    bind(DecTripBtn, &AnteOverlayView::OnClick_DecTrip);
    bind(IncAnteBtn, &AnteOverlayView::OnClick_IncAnte);
    bind(DecAnteBtn, &AnteOverlayView::OnClick_DecAnte);
    bind(SetBtn, &AnteOverlayView::OnClick_SetHand);
    bind(SetAllHandsBtn, &AnteOverlayView::OnClick_SetAllHands);
    // Starts on the 1 chip. No player chose it, so no click action is broadcast.
    DoAction_SetIncAmount(1, false);
}

void AnteOverlayView::ShowCanvas(bool showIt) {
    _shown = showIt;
    if (_canvasGroup) _canvasGroup->Show(showIt);
}

// The smaller of the configured hands and the stakes present: 3 configured hands with an empty
// HandStakes give 0, which keeps every loop over the hands within the vector.
int32_t AnteOverlayView::NumHands() const {
    if (!GameStateSync) return 0;
    return std::min<int32_t>(GameStateSync->Settings.NumPlayerHands,
                             static_cast<int32_t>(GameStateSync->CurrentRound().HandStakes.size()));
}

StakesModel* AnteOverlayView::HandStakes(int32_t handNum) const {
    // NumHands() counts only hands the round has stakes for: before the table's first game, none.
    if (!GameStateSync || handNum < 0 || handNum >= NumHands()) return nullptr;
    // Points into the round's vector, so edits reach the round directly. Don't keep the pointer
    // across anything that may resize HandStakes or change the round.
    return &GameStateSync->CurrentRound().HandStakes[static_cast<size_t>(handNum)];
}

// The overlay edits stakes only while it is open in the Ante state: a click that arrives after the
// last set (a double tap) or in another state changes nothing.
bool AnteOverlayView::Editing() const {
    // Once this is true, the handlers may use GameStateSync and dereference HandStakes(_handNum)
    // without further checks.
    return _shown && GameStateSync && GameStateSync->CurrentHandState == HandState::Ante && HandStakes(_handNum);
}

void AnteOverlayView::Raise(GameAction action) {
    if (ActionSync) ActionSync->Raise_Action(action);
}

// Needs a GameStateSync. With a minimum of 10 and the 5 chip, an ante of 0 steps by 10 and an ante
// of 10 by 5; the 20 chip steps by 20 from either. A negative minimum counts as 0.
int32_t AnteOverlayView::AnteStep(const StakesModel& s) const {
    const int32_t minAnte = std::max(0, GameStateSync->Settings.MinAnte);
    return s.Ante == 0 ? std::max(_stakeChangeAmt, minAnte) : _stakeChangeAmt;
}

void AnteOverlayView::ActivateForHand(int32_t handNum) {
    if (!GameStateSync || GameStateSync->CurrentHandState != HandState::Ante) {
        engine::Log::Error("Ante overlay opened outside the Ante state");
        return;
    }
    // A refused hand leaves _handNum, the canvas and the doors as they were.
    if (handNum < 0 || handNum >= NumHands()) {
        engine::Log::Error("Ante overlay: no hand " + std::to_string(handNum));
        return;
    }
    _handNum = handNum;
    ShowCanvas(true);
    RefreshStakesText();
    AnimateHandDoors();
}

void AnteOverlayView::AnimateHandDoors() {
    for (size_t i = 0; i < Doors.size(); ++i)
        if (Doors[i]) Doors[i]->SetBool("DoorOpen", static_cast<int32_t>(i) == _handNum);
}

void AnteOverlayView::AnimateAllHandDoorsClosed() {
    for (engine::Animator* door : Doors)
        if (door) door->SetBool("DoorOpen", false);
}

// The ante label shows what the ante costs, not the stored value: an ante of 10 reads $20. The
// buttons and hint are refreshed here too, since they depend on the same stakes.
void AnteOverlayView::RefreshStakesText() {
    const StakesModel* s = HandStakes(_handNum);
    if (!s) return;
    auto set = [](engine::Text* label, const std::string& text) {
        if (!label) return;
        label->SetEnabled(false);
        label->SetText(text);
        label->SetEnabled(true);
    };
    set(TripStakeTxt, "$" + FormatNumber::AddCommas(s->Trips));
    set(AnteStakeTxt, "$" + FormatNumber::AddCommas(2 * static_cast<int64_t>(s->Ante)));
    if (SetAllHandsBtn) SetAllHandsBtn->Interactable = HasPurseToSetAllHandsToCurrentAnte();
    RefreshStepButtons();
    RefreshHint();
}

void AnteOverlayView::RefreshStepButtons() {
    const StakesModel* s = HandStakes(_handNum);
    if (!s || !GameStateSync) return;
    // A step the purse cannot pay, or a stake already at its floor, is refused without a word: the
    // button shows it beforehand instead of looking live and doing nothing.
    const int64_t purse = GameStateSync->PurseRemaining();
    const int64_t anteStep = AnteStep(*s);
    if (IncTripBtn) IncTripBtn->Interactable = purse >= _stakeChangeAmt;
    if (DecTripBtn) DecTripBtn->Interactable = s->Trips > 0;
    // Tests the same doubled cost that OnClick_IncAnte() charges, so the two must change together:
    // an ante step of 10 needs a purse of 20.
    if (IncAnteBtn) IncAnteBtn->Interactable = purse >= 2 * anteStep;
    if (DecAnteBtn) DecAnteBtn->Interactable = s->Ante > 0;
}

void AnteOverlayView::RefreshHint() {
    if (!HintTxt || !GameStateSync) return;
    // A campaign hand that is not played by the river folds, and the smallest play is its ante. Staking
    // antes the purse left cannot play means folds that the player never chose: say so while it can be
    // mended.
    int64_t needed = 0;
    // Sums the single ante of each hand, not its doubled cost. Three antes of 10 need 30, so a
    // remaining purse of 25 brings the warning and 30 does not.
    for (int32_t h = 0; h < NumHands(); ++h)
        if (const StakesModel* hand = HandStakes(h)) needed += hand->Ante;
    const bool shortOfPlays = needed > 0 && GameStateSync->PurseRemaining() < needed;
    HintTxt->SetEnabled(false);
    HintTxt->SetText(shortOfPlays ? "Keep $" + FormatNumber::AddCommas(needed) + " back: a hand you cannot play folds"
                            : _hintText);
    HintTxt->SetColor(shortOfPlays ? HintWarningColor : _hintColor);
    HintTxt->SetEnabled(true);
}

bool AnteOverlayView::HasPurseToSetAllHandsToCurrentAnte() const {
    const StakesModel* s = HandStakes(_handNum);
    if (!s) return false;
    int64_t cost = 0;
    for (int32_t o = 0; o < NumHands(); ++o) {
        if (o == _handNum) continue;
        const StakesModel& other = GameStateSync->CurrentRound().HandStakes[o];
        // The net price of making this hand match, negative when it is a refund. Copying trips 5
        // and ante 10 over trips 0 and ante 20 costs 5 + 2 * (10 - 20) = -15. Widening before the
        // subtraction keeps the sum in 64 bits.
        cost += static_cast<int64_t>(s->Trips) - other.Trips + 2 * (static_cast<int64_t>(s->Ante) - other.Ante);
    }
    return GameStateSync->PurseRemaining() >= cost;
}

// Does not check the purse itself, so callers must ask HasPurseToSetAllHandsToCurrentAnte() first.
// Both use the same cost formula and must stay in agreement.
void AnteOverlayView::SetAllStakesSameAsCurrentHand() {
    const StakesModel* s = HandStakes(_handNum);
    if (!s) return;
    int64_t total = 0;
    for (int32_t o = 0; o < NumHands(); ++o) {
        if (o == _handNum) continue;
        StakesModel& other = GameStateSync->CurrentRound().HandStakes[o];
        if (other.Trips != s->Trips) {
            total += static_cast<int64_t>(s->Trips) - other.Trips;
            other.Trips = s->Trips;
        }
        if (other.Ante != s->Ante) {
            total += 2 * (static_cast<int64_t>(s->Ante) - other.Ante);
            other.Ante = s->Ante;
        }
    }
    // The button is only live while the purse covers the copy, so the total fits the purse.
    if (total != 0) GameStateSync->Raise_PurseModify(static_cast<int32_t>(-total));
}

void AnteOverlayView::OnClick_Chip(int32_t value) { DoAction_SetIncAmount(value, true); }

void AnteOverlayView::DoAction_SetIncAmount(int32_t value, bool userClicked) {
    // Keeps the step positive; a zero or negative one would make the raise buttons do nothing or
    // lower a stake.
    if (value <= 0) {
        engine::Log::Error("Ante overlay: chip value " + std::to_string(value) + " refused");
        return;
    }
    _stakeChangeAmt = value;
    const std::pair<engine::Image*, int32_t> chips[] = {{Chip1Img, 1}, {Chip5Img, 5}, {Chip20Img, 20}, {Chip100Img, 100}};
    for (const auto& [image, chipValue] : chips) {
        if (!image) continue;
        image->SetColor(chipValue == value ? SelectedChipColor : DefaultChipColor);
        // The chosen chip stands a little proud of the others.
        if (auto* rect = image->GetComponent<engine::RectTransform>()) {
            const float scale = chipValue == value ? 1.12f : 1.0f;
            rect->LocalScale = {scale, scale, 1.0f};
        }
    }
    // The step size decides which raises the purse can pay. During OnCreate() there may be no
    // stakes yet, in which case this returns early.
    RefreshStepButtons();
    if (!userClicked) return;
    // Another positive value still becomes the step, but highlights no chip and broadcasts no
    // action.
    switch (value) {
    case 1: Raise(GameAction::Click_Stake1x); break;
    case 5: Raise(GameAction::Click_Stake2x); break;
    case 20: Raise(GameAction::Click_Stake3x); break;
    case 100: Raise(GameAction::Click_Stake4x); break;
    default: break;
    }
}

void AnteOverlayView::OnClick_IncTrip() {
    if (!Editing()) return;
    StakesModel& s = *HandStakes(_handNum);
    if (GameStateSync->PurseRemaining() < _stakeChangeAmt) return;
    s.Trips += _stakeChangeAmt;
    GameStateSync->Raise_PurseModify(-_stakeChangeAmt);
    // Comes after the stake and purse changes, because the labels, buttons and hint are worked out
    // from both.
    RefreshStakesText();
    Raise(GameAction::Click_Ante_Inc);
}

void AnteOverlayView::OnClick_DecTrip() {
    if (!Editing()) return;
    StakesModel& s = *HandStakes(_handNum);
    if (s.Trips == 0) return;
    // Takes no more than is staked: the 20 chip on trips of 5 removes and refunds 5.
    const int32_t d = std::min(s.Trips, _stakeChangeAmt);
    s.Trips -= d;
    GameStateSync->Raise_PurseModify(d);
    RefreshStakesText();
    Raise(GameAction::Click_Ante_Dec);
}

void AnteOverlayView::OnClick_IncAnte() {
    if (!Editing()) return;
    StakesModel& s = *HandStakes(_handNum);
    const int32_t step = AnteStep(s);
    const int64_t cost = 2 * static_cast<int64_t>(step);
    if (GameStateSync->PurseRemaining() < cost) return;
    s.Ante += step;
    GameStateSync->Raise_PurseModify(static_cast<int32_t>(-cost));
    RefreshStakesText();
    Raise(GameAction::Click_Ante_Inc);
}

void AnteOverlayView::OnClick_DecAnte() {
    if (!Editing()) return;
    StakesModel& s = *HandStakes(_handNum);
    if (s.Ante <= 0) return;
    const int32_t minAnte = std::max(0, GameStateSync->Settings.MinAnte);
    // Lowering from the minimum ante returns to no ante at all.
    const int32_t d = s.Ante <= minAnte ? s.Ante : std::min(_stakeChangeAmt, s.Ante - minAnte);
    // With a minimum of 10 and the 20 chip, an ante of 25 loses min(20, 15) = 15 and stops at 10;
    // the next click takes the remaining 10. No ante between 0 and the minimum is left behind.
    s.Ante -= d;
    GameStateSync->Raise_PurseModify(2 * d);
    RefreshStakesText();
    Raise(GameAction::Click_Ante_Dec);
}

void AnteOverlayView::OnClick_SetHand() {
    if (!Editing()) return;
    Raise(GameAction::Click_Ante_SetHand);
    if (_handNum + 1 >= NumHands()) {
        // The overlay closes before OnStakeSet runs, so Editing() is already false for the
        // listeners and a second click is ignored.
        AnimateAllHandDoorsClosed();
        ShowCanvas(false);
        OnStakeSet.Invoke(_handNum);
    } else {
        // A local copy, so the next hand follows from the one just set even if a listener changes
        // _handNum.
        const int32_t hand = _handNum;
        OnStakeSet.Invoke(hand);
        // Checks the state again: if a listener has left the Ante state, this logs an error and
        // does not move on.
        ActivateForHand(hand + 1);
    }
}

void AnteOverlayView::OnClick_SetAllHands() {
    if (!Editing()) return;
    // The button greys out when the purse cannot cover the copy; a call that gets here anyway is refused.
    if (!HasPurseToSetAllHandsToCurrentAnte()) return;
    Raise(GameAction::Click_Ante_SetAllHands);
    AnimateAllHandDoorsClosed();
    ShowCanvas(false);
    // Works after the canvas is hidden because it looks up the stakes through HandStakes(), which
    // does not depend on _shown.
    SetAllStakesSameAsCurrentHand();
    // Reports the last hand's index, the same number listeners get when the hands are set one by
    // one to the end.
    OnStakeSet.Invoke(NumHands() - 1);
}

} // namespace holdem
