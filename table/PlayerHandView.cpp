/*
 * Turns the stage of the round and the player's money into what one hand shows and may do. Opening
 * a turn leads to buttons, to a reveal that checks by itself, or to an immediate check, depending
 * on the stage and on whether the stage's stake is affordable. Clicks and automatic checks meet in
 * the same guarded paths, which close the turn first, then update the stakes and the view, and
 * tell their listeners last. Stakes are read from the current round each time, and poses go to the
 * two card animators as triggers. The hand number must be set through SetCards or ShowAnteView
 * before the stakes shown are those of the right hand.
 */
#include "table/PlayerHandView.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "table/AnimState_HandButton.h"
#include "table/AnimState_HandPosition.h"
#include "table/CardSlotView.h"
#include "table/CardView.h"

namespace holdem {

namespace {
using HandState = GameState::HandState;
using Position = AnimState_HandPosition::HandPositionState;

// The card animation triggers; a new deal clears any left over from the last round.
constexpr const char* kCardTriggers[] = {"Pile", "Flip", "Fan", "Stagger", "Split", "HiLite", "UnHiLite"};
} // namespace

void PlayerHandView::OnCreate() {
    // The end of the slot's move from pile to stagger acts as an automatic check. It also fires
    // when no turn is open, for instance after a click has staggered the cards, and is then
    // ignored.
    if (CardSlot_LC) CardSlot_LC->Anim_PileToStaggerCompleteEvent.AddListener([this] { OnClick_CheckFold_AutoTrigger(); });
    if (PlayBtn) PlayBtn->onClick.Bind(this, [this] { OnClick_Play(); });
    if (CheckFoldBtn) CheckFoldBtn->onClick.Bind(this, [this] { OnClick_CheckFold(); });
    if (CrossSceneData::IsShowdown()) {
        SetLabel(PlayHeaderTxt, "Boosted");
        // Hiding these once is enough, because RefeshStakes turns them on again only outside
        // Showdown.
        if (AnteBidArea) AnteBidArea->SetActive(false);
        if (TripBidArea) TripBidArea->SetActive(false);
    } else {
        SetLabel(PlayHeaderTxt, "Staked");
    }
}

void PlayerHandView::SetLabel(engine::Text* label, const std::string& text) {
    if (!label) return;
    label->SetEnabled(false);
    label->SetText(text);
    label->SetEnabled(true);
}

// Gives the entry of this hand in the current round, or null without a game state or when the hand
// number lies outside the round's list. Callers look it up anew for each use, since it belongs to
// one round.
StakesModel* PlayerHandView::Stakes() const {
    if (!GameStateSync) return nullptr;
    auto& stakes = GameStateSync->CurrentRound().HandStakes;
    if (_handNumber < 0 || _handNumber >= static_cast<int32_t>(stakes.size())) return nullptr;
    return &stakes[_handNumber];
}

// The play stake shrinks as the round goes on; River, Ante and a missing game state all give 1.
// GetPlayAmount uses the result as an index, so it must stay within 1 to 4.
int32_t PlayerHandView::StageMultiple() const {
    switch (GameStateSync ? GameStateSync->CurrentHandState : HandState::Ante) {
    case HandState::PreFlop: return 4;
    case HandState::Flop: return 3;
    case HandState::Turn: return 2;
    default: return 1;
    }
}

void PlayerHandView::SetCards(int32_t handNum, const CardList& cards) {
    _handNumber = handNum;
    _awaitingDecision = false;
    // A short deal fills the slots it can and leaves the others as they were; the error is logged
    // but the hand still takes its number and stakes.
    for (size_t i = 0; i < Cards.size() && i < 2; ++i) {
        if (i < cards.size() && Cards[i]) Cards[i]->SetCard(cards[i], false);
    }
    if (cards.size() < 2) engine::Log::Error("Player hand " + std::to_string(handNum) + " was dealt fewer than two cards");
    RefeshStakes();
}

void PlayerHandView::ShowAnteView(int32_t handNum) {
    _handNumber = handNum;
    _awaitingDecision = false;
    for (CardView* card : Cards)
        if (card) card->HideCard();
    RefeshStakes();
    ShowButtons(false);
}

void PlayerHandView::ShowDealView() {
    _awaitingDecision = false;
    SetAnimState(HandAnimState::Deal, WhichCard::Both);
    ShowButtons(false);
}

// Opens the turn. A hand that can pay fans out and gets its buttons; one that cannot is checked
// without a click, before the flop at the end of the reveal and later at once.
void PlayerHandView::ActivateHand() {
    _awaitingDecision = true;
    RefeshStakes();
    const bool preFlop = GameStateSync && GameStateSync->CurrentHandState == HandState::PreFlop;
    if (HasEnoughCurrencyToPlay()) {
        SetAnimState(preFlop ? HandAnimState::RevealFan : HandAnimState::Fan, WhichCard::Both);
        // The wait leaves the fan animation time to start; ShowButtons(false) cancels it if the
        // turn closes first.
        ShowButtonsDelayed(0.25f);
    } else if (preFlop) {
        // The cards turn up into the staggered place; the end of that move checks the hand by itself.
        SetAnimState(HandAnimState::RevealStagger, WhichCard::Both);
    } else {
        // This closes the turn within the call, so OnCheckFoldEvent listeners run before
        // ActivateHand returns.
        DoAction_CheckFold(false);
    }
}

void PlayerHandView::ShowTripsOnlyView() {
    // Only the pre-flop reveal ends in an automatic check; in later stages the hand has nothing to decide.
    const bool preFlop = GameStateSync && GameStateSync->CurrentHandState == HandState::PreFlop;
    _awaitingDecision = preFlop;
    if (preFlop) SetAnimState(HandAnimState::RevealStagger, WhichCard::Both);
    ShowButtons(false);
    RefeshStakes();
}

void PlayerHandView::ShowNotPlayedView() {
    ShowButtons(false);
    if (PlayBidArea) PlayBidArea->SetActive(false);
    SetLabel(AnteValueTxt, "--");
    SetLabel(TripValueTxt, "--");
}

void PlayerHandView::ShowResultsView() { SetAnimState(HandAnimState::Split, WhichCard::Both); }
void PlayerHandView::HideResultsView() { SetAnimState(HandAnimState::Stagger, WhichCard::Both); }

void PlayerHandView::ShowSleeveView(int32_t cardNum) {
    // Card 0 starts the swap by splitting the hand and lighting the left card; any other number
    // moves the light from left to right.
    SetAnimState(cardNum != 0 ? HandAnimState::SleeveSwapNext : HandAnimState::SleeveSwapReveal, WhichCard::Both);
}
void PlayerHandView::ClearSleeveView() { SetAnimState(HandAnimState::SleeveSwapClear, WhichCard::Both); }
void PlayerHandView::AbortSleeveView() { SetAnimState(HandAnimState::SleeveSwapAbort, WhichCard::Both); }

void PlayerHandView::SwapCard(const CardRef& cardModel, int32_t cardNum) {
    if (cardNum < 0 || cardNum >= static_cast<int32_t>(Cards.size()) || !Cards[cardNum]) {
        engine::Log::Error("SwapCard: no card slot " + std::to_string(cardNum));
        return;
    }
    Cards[cardNum]->SetCard(cardModel, true);
}

void PlayerHandView::RefeshStakes() {
    StakesModel* s = Stakes();
    if (!s) {
        engine::Log::Error("Player hand " + std::to_string(_handNumber) + " has no stakes in this round");
        return;
    }
    const bool showdown = CrossSceneData::IsShowdown();
    if (!showdown) {
        if (AnteBidArea) AnteBidArea->SetActive(true);
        if (TripBidArea) TripBidArea->SetActive(true);
    }
    // An ante of 0 means the hand is not staked, so the play area is hidden whatever the play
    // stake holds.
    if (s->Ante != 0) {
        SetLabel(AnteValueTxt, std::to_string(s->Ante));
        if (s->Play != 0) {
            if (PlayBidArea) PlayBidArea->SetActive(true);
            if (showdown) {
                const auto& settings = GameStateSync->Settings;
                // A multiplier of 0 is replaced by 1 to avoid dividing by zero.
                const int32_t multiplier = settings.BoosterHandMultiplier != 0 ? settings.BoosterHandMultiplier : 1;
                // Turns the stored stake back into a booster multiple: with a minimum of 10, a
                // multiplier of 5 and a play stake of 30, (30 - 10) / 5 shows 4x.
                SetLabel(PlayValueTxt, std::to_string((s->Play - settings.BoosterMinAnteStakes) / multiplier) + "x");
            } else {
                SetLabel(PlayValueTxt, std::to_string(s->Play));
            }
        } else if (PlayBidArea) {
            PlayBidArea->SetActive(false);
        }
    } else {
        SetLabel(AnteValueTxt, "--");
        if (PlayBidArea) PlayBidArea->SetActive(false);
    }
    SetLabel(TripValueTxt, s->Trips != 0 ? std::to_string(s->Trips) : "--");
}

void PlayerHandView::ShowButtons(bool show) {
    // A delayed show still pending would bring the buttons back after they were hidden, so hiding
    // cancels it.
    if (!show && _buttonsTimer) {
        CancelTimer(_buttonsTimer);
        _buttonsTimer = 0;
    }
    if (PlayBtnCtrl) PlayBtnCtrl->TriggerState(show);
    if (CheckFoldBtnCtrl) CheckFoldBtnCtrl->TriggerState(show);
    if (!show || !GameStateSync) return;
    const HandState state = GameStateSync->CurrentHandState;
    if (state == HandState::Ante) return;
    SetLabel(PlayBtnTxt, "Play " + std::to_string(StageMultiple()) + "x");
    // The caption follows the same test as DoAction_CheckFold: only on the river of a side hustle
    // does the button give up the hand. Change both together.
    SetLabel(CheckFoldBtnTxt, state == HandState::River && CrossSceneData::IsSideHustle() ? "Fold" : "Check");
}

void PlayerHandView::ShowButtonsDelayed(float delay) {
    // One timer at most is pending, so an earlier request cannot show the buttons before the new
    // delay is over.
    if (_buttonsTimer) CancelTimer(_buttonsTimer);
    _buttonsTimer = After(delay, [this] {
        _buttonsTimer = 0;
        // The turn may have ended meanwhile (an automatic check, a new round).
        if (_awaitingDecision) ShowButtons(true);
    });
}

bool PlayerHandView::HasEnoughCurrencyToPlay() const {
    if (!GameStateSync) return false;
    const StakesModel* s = Stakes();
    if (!s) return false;
    const HandState state = GameStateSync->CurrentHandState;
    // This matches StageMultiple only while PreFlop to River are numbered 2 to 5: 6 - 2 gives 4
    // and 6 - 5 gives 1. Renumbering the states would make the check and the charged amount
    // disagree.
    const int64_t m = state >= HandState::PreFlop && state <= HandState::River ? 6 - static_cast<int64_t>(state) : 1;
    // Counted in 64 bits: a large ante times the multiple must not wrap into an affordable number.
    const int64_t needed = CrossSceneData::IsSideHustle() ? m * s->Ante : m;
    return GameStateSync->CurrencyRemaining() >= needed;
}

// Besides computing the amount this broadcasts the stake action, so call it once per play and not
// merely to read a price.
int32_t PlayerHandView::GetPlayAmount() {
    const int32_t multiple = StageMultiple();
    if (ActionSync) {
        static constexpr GameAction kActions[] = {GameAction::Click_Stake1x, GameAction::Click_Stake2x,
                                                  GameAction::Click_Stake3x, GameAction::Click_Stake4x};
        ActionSync->Raise_Action(kActions[multiple - 1]);
    }
    // In Showdown the multiple is the number of boosters spent: the amount the affordability check counted.
    if (CrossSceneData::IsShowdown()) return multiple;
    const StakesModel* s = Stakes();
    const int64_t amount = static_cast<int64_t>(multiple) * (s ? s->Ante : 0);
    // The product is formed in 64 bits and capped: an ante of 600000000 at 4x is 2400000000, which
    // becomes INT32_MAX instead of wrapping to a negative stake.
    return amount > INT32_MAX ? INT32_MAX : static_cast<int32_t>(amount);
}

void PlayerHandView::OnClick_Play() {
    if (!GameStateSync) {
        engine::Log::Error("PlayerHandView has no game state");
        return;
    }
    // One decision per turn: a second tap, or a tap outside a turn, does nothing.
    if (!_awaitingDecision || GameStateSync->CurrentHandState == HandState::Ante) return;
    const int32_t stakes = GetPlayAmount();
    // A refusal returns before the turn is closed, so the player can still check.
    if (GameStateSync->CurrencyRemaining() < stakes || !Stakes()) {
        engine::Log::Error("Should never be allowed to stake if no currency to do so.");
        return;
    }
    // Closed before anything is raised, so a handler that comes back into this hand finds no open
    // turn.
    _awaitingDecision = false;
    GameStateSync->Raise_PlayStakes(_handNumber, stakes);
    ShowButtons(false);
    SetAnimState(HandAnimState::Stagger, WhichCard::Both);
    RefeshStakes();
    // Invoked last because a listener may open the next turn on this same hand; hiding buttons or
    // setting a pose after it would undo that turn's view.
    OnPlayEvent.Invoke();
}

void PlayerHandView::OnClick_CheckFold() { DoAction_CheckFold(true); }
void PlayerHandView::OnClick_CheckFold_AutoTrigger() { DoAction_CheckFold(false); }
void PlayerHandView::OnSignal_RevealStaggeredComplete() { DoAction_CheckFold(false); }

void PlayerHandView::FlipCards() {
    for (CardView* card : Cards)
        if (card && card->Card) card->ShowFace(true);
}

// Every check and fold ends here. A click also hides the buttons, staggers the cards and
// broadcasts the action; an automatic check skips these, as no buttons are up and the player did
// nothing. Repeated completion signals stop at the turn flag.
void PlayerHandView::DoAction_CheckFold(bool userClicked) {
    if (!GameStateSync) {
        engine::Log::Error("PlayerHandView has no game state");
        return;
    }
    const HandState state = GameStateSync->CurrentHandState;
    if (state == HandState::Ante) {
        engine::Log::Error("CheckFold button click during Ante state.");
        return;
    }
    if (!_awaitingDecision) return;
    _awaitingDecision = false;
    if (userClicked) {
        ShowButtons(false);
        SetAnimState(HandAnimState::Stagger, WhichCard::Both);
    }
    GameAction action = GameAction::Click_CheckHand;
    if (state != HandState::River) {
        SetLabel(PlayValueTxt, "Check");
    } else if (CrossSceneData::IsSideHustle()) {
        ShowFoldedView();
        action = GameAction::Click_FoldHand;
    } else {
        // Outside a side hustle the river check is recorded as a play stake of 0 and is not shown
        // as a fold.
        GameStateSync->Raise_PlayStakes(_handNumber, 0);
    }
    if (userClicked && ActionSync) ActionSync->Raise_Action(action);
    OnCheckFoldEvent.Invoke();
}

void PlayerHandView::ShowFoldedView() {
    // RefeshStakes hides this area while there is no play stake, so it must be switched on for the
    // word to be seen.
    if (PlayBidArea) PlayBidArea->SetActive(true);
    SetLabel(PlayValueTxt, "Fold");
}

// Only the three poses replace one another: asking for Fan clears Stagger and Split on that card.
// Flip, Pile and the highlights clear nothing, which lets Flip stay pending beside the pose that
// follows it in a reveal.
void PlayerHandView::Trigger(const char* name, WhichCard card) {
    // A card holds one pose. When two poses are asked for in one frame (the last hand of a stage checks
    // and is at once the first to decide in the next), the later one is the hand's real state; left
    // pending, the earlier trigger would win first and the later one would undo it a frame after.
    static constexpr std::string_view kPoses[] = {"Fan", "Stagger", "Split"};
    const bool pose = std::find(std::begin(kPoses), std::end(kPoses), std::string_view(name)) != std::end(kPoses);
    auto set = [&](engine::Animator* anim) {
        if (!anim) return;
        if (pose)
            for (std::string_view other : kPoses)
                if (other != name) anim->ResetTrigger(other);
        anim->SetTrigger(name);
    };
    // Both passes each test, so each single value excludes just the opposite card.
    if (card != WhichCard::Right) set(AnimLeftCard);
    if (card != WhichCard::Left) set(AnimRightCard);
}

void PlayerHandView::SetAnimState(HandAnimState state, WhichCard card) {
    auto position = [this](Position p) {
        if (HandPositionCtrl) HandPositionCtrl->TriggerState(p);
    };
    switch (state) {
    case HandAnimState::Deal:
        position(Position::Down);
        for (engine::Animator* anim : {AnimLeftCard, AnimRightCard})
            if (anim)
                for (const char* t : kCardTriggers) anim->ResetTrigger(t);
        // Must come after the clearing loop, since Pile is itself in the list and would be wiped.
        Trigger("Pile", WhichCard::Both);
        break;
    case HandAnimState::RevealFan:
        Trigger("Flip", WhichCard::Both);
        Trigger("Fan", WhichCard::Both);
        position(Position::Up);
        break;
    // Leaves the hand position alone, unlike the other poses.
    case HandAnimState::RevealStagger:
        Trigger("Flip", WhichCard::Both);
        Trigger("Stagger", WhichCard::Both);
        break;
    case HandAnimState::Fan:
        Trigger("Fan", WhichCard::Both);
        position(Position::Up);
        break;
    case HandAnimState::Stagger:
        Trigger("Stagger", WhichCard::Both);
        position(Position::Down);
        break;
    case HandAnimState::Split:
        Trigger("Split", WhichCard::Both);
        position(Position::Up);
        break;
    case HandAnimState::HiLite: Trigger("HiLite", card); break;
    case HandAnimState::UnHilite: Trigger("UnHiLite", card); break;
    case HandAnimState::SleeveSwapReveal:
        Trigger("Split", WhichCard::Both);
        Trigger("HiLite", WhichCard::Left);
        position(Position::Up);
        break;
    case HandAnimState::SleeveSwapNext:
        Trigger("UnHiLite", WhichCard::Left);
        Trigger("HiLite", WhichCard::Right);
        break;
    // Clear and abort differ only in the light they put out: clear the right card's, lit by the
    // second swap step, and abort the left card's, lit by the first.
    case HandAnimState::SleeveSwapClear:
        Trigger("UnHiLite", WhichCard::Right);
        Trigger("Stagger", WhichCard::Both);
        position(Position::Down);
        break;
    case HandAnimState::SleeveSwapAbort:
        Trigger("UnHiLite", WhichCard::Left);
        Trigger("Stagger", WhichCard::Both);
        position(Position::Down);
        break;
    }
}

} // namespace holdem
