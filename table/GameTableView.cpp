/*
 * Runs the table from the hand state. OnGameStateChanged disarms what the last state left pending,
 * then calls the Show method of the new one. In the betting states StartHandActivation walks the
 * hands and stops at one that needs a decision; OnPlayedStakes or OnCheckFold resumes it, and the
 * end of the walk advances the state. Ante, deal and results wait for their own signals: the last
 * stake, the end of the deal animation, the end of the results timeline. In Showdown the river can
 * pass through the sleeve phase first. Late signals are told apart by _stateArm, _walkHand and the
 * armed flags.
 */
#include "table/GameTableView.h"

#include <algorithm>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "framework/ui/ImageSelector.h"
#include "framework/ui/NumberTweener.h"
#include "framework/ui/TimerCountDown.h"
#include "table/AnimState_HandButton.h"
#include "table/AnteOverlayView.h"
#include "table/CardView.h"
#include "table/PlayerHandView.h"
#include "table/SleveCardView.h"

namespace holdem {

namespace {
using HandState = GameState::HandState;
}

void GameTableView::OnCreate() {
    const bool showdown = CrossSceneData::IsShowdown();
    if (PurseArea) PurseArea->SetActive(!showdown);
    if (TimerArea) TimerArea->SetActive(showdown);
    if (ScoreArea) ScoreArea->SetActive(showdown);
    if (BoosterArea) BoosterArea->SetActive(showdown);
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    // The table stays hidden until the first state change decides whether it shows.
    ShowCanvas(false);
}

void GameTableView::OnEnable() {
    // Enabling can happen more than once; adding the listeners again would make one click act
    // twice.
    if (_listenersAdded) return;
    _listenersAdded = true;
    if (GameImageSelector) GameImageSelector->SetSprite(CrossSceneData::IsShowdown() ? "Showdown" : "SideHustle");
    if (CrossSceneData::IsShowdown()) {
        if (CountDown) CountDown->OnTimeExpired.AddListener([this] { OnTimerExpired(); });
        if (SleeveCardOverlay)
            SleeveCardOverlay->OnSleeveCardEvent.AddListener([this](CardRef card) { OnSleeveCardSelected(std::move(card)); });
    } else if (AnteOverlay) {
        AnteOverlay->OnStakeSet.AddListener([this](int32_t hand) { OnAnteStakeSet(hand); });
    }
    for (size_t i = 0; i < PlayerHandViews.size(); ++i) {
        if (!PlayerHandViews[i]) continue;
        // Copied into the callbacks, so each hand reports its own index, which is what the walk
        // compares with _walkHand.
        const auto hand = static_cast<int32_t>(i);
        PlayerHandViews[i]->OnPlayEvent.AddListener([this, hand] { OnPlayedStakes(hand); });
        PlayerHandViews[i]->OnCheckFoldEvent.AddListener([this, hand] { OnCheckFold(hand); });
    }
    if (DealBtn) DealBtn->onClick.AddListener([this] { OnAdvanceState(); });
}

void GameTableView::OnStart() {
    if (!GameStateSync) {
        engine::Log::Error("GameTableView has no game state");
        return;
    }
    // Started here, after the whole scene is built and enabled, so every listener hears the first state.
    if (!CrossSceneData::IsBotTest) GameStateSync->Raise_NewGame();
}

// The smallest of the configured hands, the hand views and the stakes of the round, so an index
// below it is valid in both lists: 3 configured, 3 views and 2 stakes give 2. Without a game state
// it is 0 and the loops over hands do nothing.
int32_t GameTableView::NumHands() const {
    if (!GameStateSync) return 0;
    const int32_t wanted = GameStateSync->Settings.NumPlayerHands;
    const int32_t have = static_cast<int32_t>(std::min(PlayerHandViews.size(), GameStateSync->CurrentRound().HandStakes.size()));
    return std::min(wanted, have);
}

// A slot that exists but holds no view counts as missing too, so callers must test the result for
// null.
PlayerHandView* GameTableView::Hand(int32_t handNum) const {
    if (handNum < 0 || handNum >= static_cast<int32_t>(PlayerHandViews.size()) || !PlayerHandViews[handNum]) {
        engine::Log::Error("GameTableView: no hand view " + std::to_string(handNum));
        return nullptr;
    }
    return PlayerHandViews[handNum];
}

void GameTableView::ShowCanvas(bool showIt) {
    if (_canvasGroup) _canvasGroup->Show(showIt);
}

void GameTableView::SetDealButtonText(const std::string& txt) {
    if (!DealBtn) return;
    // An empty text is the request to hide the button; there is no separate call for it.
    if (txt.empty()) {
        DealBtn->Object().SetActive(false);
        if (DealBtnCtrl) DealBtnCtrl->TriggerState(AnimState_HandButton::ButtonState::Hide);
        return;
    }
    DealBtn->Object().SetActive(true);
    if (DealBtnTxt) {
        DealBtnTxt->SetEnabled(false);
        DealBtnTxt->SetText(txt);
        DealBtnTxt->SetEnabled(true);
    }
    if (DealBtnCtrl) DealBtnCtrl->TriggerState(AnimState_HandButton::ButtonState::Show);
}

void GameTableView::OnGameStateChanged(HandState state) {
    if (CrossSceneData::IsBotTest || !GameStateSync) return;
    // Makes steps armed earlier stale: one armed at count 7 finds 8 and does nothing, even if the
    // game has come round to the same state again.
    ++_stateArm;
    // These resets come before the Show methods, which arm the walk, the deal or the results anew
    // for the state that starts now.
    _walkHand = -1;
    _dealArmed = false;
    _resultsArmed = false;
    // The sleeve phase belongs to the river, so leaving it by whatever route also ends the
    // handling of sleeve clicks.
    if (state != HandState::River) _sleeveActive = false;
    if (state == HandState::GameResults) {
        ShowCanvas(false);
        return;
    }
    if (state == HandState::HandResults) {
        if (BoosterArea) BoosterArea->SetActive(false);
        // Only Showdown plays its results on the table; in the other mode the table is hidden for
        // this state.
        ShowCanvas(CrossSceneData::IsShowdown());
        ShowHandResults();
        return;
    }
    ShowCanvas(true);
    switch (state) {
    case HandState::Ante: ShowAnte(); break;
    case HandState::Deal: ShowDeal(); break;
    case HandState::PreFlop: ShowPreFlop(); break;
    case HandState::Flop: ShowFlop(); break;
    case HandState::Turn: ShowTurn(); break;
    case HandState::River: ShowRiver(); break;
    case HandState::RevealHouseHand: ShowHouseHand(); break;
    default: break;
    }
}

void GameTableView::SetCardsFromNewDeal() {
    RoundData& round = GameStateSync->CurrentRound();
    // Each loop stops at the shorter of views and cards, so a view without a dealt card is left as
    // it is. The cards are set with zero opacity.
    for (size_t i = 0; i < HouseHand.size() && i < round.HouseHand.size(); ++i)
        if (HouseHand[i]) HouseHand[i]->SetCard(round.HouseHand[i], false);
    for (size_t i = 0; i < CommunityCards.size() && i < round.CommunityCards.size(); ++i)
        if (CommunityCards[i]) CommunityCards[i]->SetCard(round.CommunityCards[i], false);
    for (int32_t i = 0; i < NumHands(); ++i) {
        if (i >= static_cast<int32_t>(round.PlayerHands.size())) break;
        PlayerHandView* hand = Hand(i);
        if (!hand) continue;
        hand->SetCards(i, round.PlayerHands[i]);
        hand->ShowDealView();
    }
}

void GameTableView::ShowAnte() {
    SetCardsFromNewDeal();
    for (int32_t i = 0; i < NumHands(); ++i)
        if (PlayerHandView* hand = Hand(i)) hand->ShowAnteView(i);
    SetDealButtonText("");
    // Opens the overlay for the first hand only; the stage ends when OnAnteStakeSet hears of the
    // last one.
    if (AnteOverlay) AnteOverlay->ActivateForHand(0);
    else engine::Log::Error("GameTableView has no ante overlay");
    if (ActionSync) ActionSync->Raise_Action(GameAction::Show_SideHustle);
}

void GameTableView::OnAnteStakeSet(int32_t handNum) {
    // A stake reported after the ante stage must not advance a later state.
    if (!GameStateSync || GameStateSync->CurrentHandState != HandState::Ante) return;
    if (handNum < 0 || handNum >= NumHands()) {
        engine::Log::Error("Ante set for a hand that is not dealt: " + std::to_string(handNum));
        return;
    }
    for (int32_t i = 0; i < NumHands(); ++i)
        if (PlayerHandView* hand = Hand(i)) hand->RefeshStakes();
    // Stakes of the earlier hands only refresh the views. The advance is delayed and lapses if the
    // state changes in the meantime.
    if (IsLastHand(handNum)) AdvanceStateDelayed(0.65f);
}

void GameTableView::ShowDeal() {
    if (CrossSceneData::IsShowdown()) {
        if (BoosterArea) BoosterArea->SetActive(true);
        if (TimerInitialTweenUp) TimerInitialTweenUp->OnValueChange(GameStateSync->Settings.RoundTime, true);
    }
    SetDealButtonText("");
    SetCardsFromNewDeal();
    // Set before Play, because OnDealCardsAnim_Complete ignores the end signal while this is
    // false.
    _dealArmed = true;
    if (Director && DealCardsTimeline) {
        Director->Play(DealCardsTimeline, engine::TimelinePlayer::WrapMode::Hold);
    } else {
        // Without the deal animation the deal ends at once, so the round still goes on.
        engine::Log::Error("GameTableView has no deal timeline");
        AdvanceStateDelayed(0.0f);
    }
}

void GameTableView::OnDealCardsAnim_Complete() {
    if (!_dealArmed || !GameStateSync || GameStateSync->CurrentHandState != HandState::Deal) return;
    // Cleared before the advance, so a repeated end signal cannot move the game on a second time.
    _dealArmed = false;
    if (Director) Director->Stop();
    GameStateSync->Raise_AdvanceToNextHandState();
}

void GameTableView::ShowPreFlop() {
    // Started before the walk, which asks at once whether the clock has expired. The flop, turn
    // and river do not start it again, so one round time covers all the betting.
    if (CountDown) CountDown->StartTimer(GameStateSync->Settings.RoundTime);
    SetDealButtonText("");
    StartHandActivation(0);
    if (CrossSceneData::IsShowdown() && ActionSync) ActionSync->Raise_Action(GameAction::Show_Showdown);
}

// Both ends are included: 0 to 2 is the flop, 3 the turn and 4 the river. Positions beyond the
// views, and views without a card, are skipped.
void GameTableView::FlipCommunity(size_t first, size_t last) {
    for (size_t i = first; i <= last && i < CommunityCards.size(); ++i)
        if (CommunityCards[i] && CommunityCards[i]->Card) CommunityCards[i]->FlipCardAnimated(_flipDuration, 0.0f);
}

void GameTableView::ShowFlop() {
    FlipCommunity(0, 2);
    SetDealButtonText("");
    StartHandActivation(0);
}

void GameTableView::ShowTurn() {
    FlipCommunity(3, 3);
    SetDealButtonText("");
    StartHandActivation(0);
}

void GameTableView::ShowRiver() {
    FlipCommunity(4, 4);
    SetDealButtonText("");
    StartHandActivation(0);
}

void GameTableView::ShowHouseHand() {
    for (CardView* card : HouseHand)
        if (card && card->Card) card->FlipCardAnimated(_flipDuration, 0.0f);
    // Must come before either way out of this state, since the results state reads the scores and
    // best hands.
    GameStateSync->CalulateHandResults();
    if (CrossSceneData::IsSideHustle()) {
        // The side hustle waits here for a tap on the button, which OnAdvanceState turns into the
        // advance; otherwise the table moves on by itself after 0.65 seconds.
        SetDealButtonText("Results");
    } else {
        SetDealButtonText("");
        AdvanceStateDelayed(0.65f);
    }
}

void GameTableView::ShowHandResults() {
    if (CrossSceneData::IsBotTest || CrossSceneData::IsSideHustle()) return;
    // Armed before the timeline plays and before the direct call below, since both go through
    // ResultsSignalsLive, which rejects them otherwise.
    _resultsArmed = true;
    if (Director && ResultsTimeline) {
        Director->Play(ResultsTimeline, engine::TimelinePlayer::WrapMode::Hold);
    } else {
        engine::Log::Error("GameTableView has no results timeline");
        OnResultsTimelineComplete();
    }
}

// Gates the timeline's highlight signals as well as its end: the flag drops them once the end has
// been handled, the state check once the game has left the results.
bool GameTableView::ResultsSignalsLive() const {
    return _resultsArmed && GameStateSync && GameStateSync->CurrentHandState == HandState::HandResults;
}

void GameTableView::OnResultsTimelineComplete() {
    if (!ResultsSignalsLive()) return;
    // Disarmed before anyone is told, so a second end signal raised by the timeline or by a
    // receiver is dropped.
    _resultsArmed = false;
    if (OnResultsTimelineEnd.BoundCount() + OnResultsTimelineEnd.ListenerCount() == 0) {
        // Nothing would ever leave the results: advance here rather than leave the match stuck.
        engine::Log::Error("Results timeline end has no receiver");
        GameStateSync->Raise_AdvanceToNextHandState();
        return;
    }
    OnResultsTimelineEnd.Invoke();
}

void GameTableView::OnAdvanceState() {
    if (!GameStateSync) return;
    // The deal button only ever stands for "Results": a second tap, or one in another state, does nothing.
    if (GameStateSync->CurrentHandState != HandState::RevealHouseHand) return;
    SetDealButtonText("");
    GameStateSync->Raise_AdvanceToNextHandState();
}

void GameTableView::AdvanceStateDelayed(float delay) {
    if (!GameStateSync) return;
    const HandState armedIn = GameStateSync->CurrentHandState;
    const uint64_t arm = _stateArm;
    After(delay, [this, armedIn, arm] {
        // The count catches a later visit to the same state; the state comparison catches a change
        // this view has not been told of yet.
        if (arm != _stateArm || GameStateSync->CurrentHandState != armedIn) return;
        GameStateSync->Raise_AdvanceToNextHandState();
    });
}

// Hand numbers start at 0, so with 3 hands the last is 2: 3 == 2 + 1.
bool GameTableView::IsLastHand(int32_t handNum) const { return NumHands() == handNum + 1; }

void GameTableView::OnPlayedStakes(int32_t handNum) {
    // Only the hand the walk waits for resumes it, and only in the stage it was asked in.
    if (!GameStateSync || handNum != _walkHand || GameStateSync->CurrentHandState != _walkState) return;
    StartHandActivation(handNum + 1);
}

void GameTableView::OnCheckFold(int32_t handNum) {
    if (!GameStateSync || handNum != _walkHand || GameStateSync->CurrentHandState != _walkState) return;
    StartHandActivation(handNum + 1);
}

void GameTableView::FreezeRoundClock() {
    // An expired clock already has its 0 recorded by OnTimerExpired, and a frozen one has been
    // read before.
    if (!CountDown || CountDown->IsTimerExpired() || CountDown->IsTimerFrozen()) return;
    // The clamp keeps a reading below zero out of the round: -1 is stored as 0.
    GameStateSync->CurrentRound().SecondsRemaining = std::max(0, CountDown->FreezeTime());
}

void GameTableView::AdvanceFromWalk() {
    // Cleared before the raise: if the next stage's walk starts inside that call, clearing
    // afterwards would wipe out the hand it waits for.
    _walkHand = -1;
    GameStateSync->Raise_AdvanceToNextHandState();
}

void GameTableView::StartHandActivation(int32_t handNum) {
    if (!GameStateSync) return;
    const HandState state = GameStateSync->CurrentHandState;
    // Relies on the betting states standing together in the enum, from PreFlop to River.
    if (state < HandState::PreFlop || state > HandState::River) {
        engine::Log::Warning("Hand walk outside a betting stage ignored");
        return;
    }
    // Remembers the stage, so that an answer arriving after the state has moved on does not resume
    // this walk.
    _walkState = state;
    _walkHand = -1;
    const int32_t hands = NumHands();
    RoundData& round = GameStateSync->CurrentRound();
    const bool showdown = CrossSceneData::IsShowdown();

    if (showdown && CountDown && CountDown->IsTimerExpired()) {
        // Out of time before the flop, the hands still get the trips-only view one after another:
        // each answer calls back with the next number, and once that reaches the hand count the
        // walk advances.
        if (state == HandState::PreFlop && handNum < hands) {
            if (PlayerHandView* hand = Hand(handNum)) {
                _walkHand = handNum;
                hand->ShowTripsOnlyView();
                return;
            }
        }
        if (state == HandState::River) {
            // Out of time: every hand still unplayed takes the free river check instead of folding.
            for (int32_t i = 0; i < hands; ++i) {
                const StakesModel& s = round.HandStakes[i];
                // A hand with ante 10 and play 0 gets the check; one with play 20 has already bet,
                // and one without an ante is not in the game.
                if (s.Ante != 0 && s.Play <= 0) {
                    GameStateSync->Raise_PlayStakes(i, 0);
                    if (PlayerHandView* hand = Hand(i)) hand->RefeshStakes();
                }
            }
        }
        // On the flop and turn an expired clock comes straight here, so no hand is asked; on the
        // river it also means the sleeve phase is skipped.
        AdvanceFromWalk();
        return;
    }

    // Example: hand 0 has ante 10 and play 40, hand 1 only trips 5, hand 2 ante 10 and play 0.
    // Hand 0 is passed over, hand 1 gets its view without a wait, and hand 2 is activated. Its
    // answer calls back with 3, the loop has nothing left and the stage advances.
    for (int32_t i = std::max(0, handNum); i < hands; ++i) {
        PlayerHandView* hand = Hand(i);
        if (!hand) continue;
        const StakesModel& s = round.HandStakes[i];
        if (s.Ante == 0 && s.Trips != 0) {
            hand->ShowTripsOnlyView();
        } else if (s.Ante == 0) {
            hand->ShowNotPlayedView();
        } else if (s.Play > 0) {
            // A play bet is the hand's last decision, so a hand that bet before the flop is not
            // asked again on the flop, turn or river.
            continue;
        } else {
            // Set before ActivateHand, so that an answer raised from inside that call is still
            // accepted.
            _walkHand = i;
            hand->ActivateHand();
            return;
        }
    }

    if (state == HandState::River && showdown) {
        if (GameStateSync->Settings.NumSleeveCards >= 1 && SleeveCardOverlay) {
            // The clock keeps running through the sleeve phase; UpdateSleeve freezes it when the
            // last hand is done.
            SleeveActivation();
            return;
        }
        FreezeRoundClock();
    }
    AdvanceFromWalk();
}

void GameTableView::OnTimerExpired() {
    if (!GameStateSync) return;
    // Only records the zero and does not interrupt the hand being asked; the expiry takes effect
    // at the next step of the walk or of the sleeve phase.
    GameStateSync->CurrentRound().SecondsRemaining = 0;
}

CardView* GameTableView::FindCard(const CardModel& cardModel, const std::vector<CardView*>& cardList) {
    for (CardView* view : cardList)
        if (view && view->Card && view->Card->IsSame(cardModel)) return view;
    return nullptr;
}

void GameTableView::HighlightBestHand(std::span<const CardRef> bestHandCards, const std::vector<CardView*>& playerCards) {
    for (const CardRef& card : bestHandCards) {
        if (!card) continue;
        // A best hand mixes shared and own cards, so both lists are searched, the community cards
        // first. A card found in neither is logged and the rest are still highlighted.
        CardView* view = FindCard(*card, CommunityCards);
        if (!view) view = FindCard(*card, playerCards);
        if (view) view->SetHighlightedCardBkgColor(true);
        else engine::Log::Warning("Best hand card not on the table: " + (card->RankString() + " of " + card->SuitString()));
    }
}

void GameTableView::Results_Unhilite_Cards(const std::vector<CardView*>& cardViews) {
    for (CardView* view : cardViews)
        if (view) view->SetHighlightedCardBkgColor(false);
}

void GameTableView::Results_DealerHand_Begin() {
    if (!ResultsSignalsLive()) return;
    HighlightBestHand(GameStateSync->CurrentRound().BestHouseHand.Cards, HouseHand);
}

void GameTableView::Results_DealerHand_End() {
    if (!ResultsSignalsLive()) return;
    // Both lists are cleared whole, without looking up which cards were lit, so the next hand's
    // highlight starts from plain cards.
    Results_Unhilite_Cards(CommunityCards);
    Results_Unhilite_Cards(HouseHand);
}

void GameTableView::ResultsHandBegin(int32_t hand) {
    // The hand count is tested before Hand is called, so a timeline mark for a hand not in play
    // passes without an error: with 2 hands, the third mark brings 2 and returns here.
    if (!ResultsSignalsLive() || hand >= NumHands()) return;
    PlayerHandView* view = Hand(hand);
    const auto& scores = GameStateSync->CurrentRound().HandScores;
    // There may be fewer scores than hands; a hand without a score gets neither highlight nor
    // results view.
    if (!view || hand >= static_cast<int32_t>(scores.size())) return;
    HighlightBestHand(scores[hand].BestPlayerHand.Cards, view->Cards);
    view->ShowResultsView();
}

void GameTableView::ResultsHandEnd(int32_t hand) {
    if (!ResultsSignalsLive() || hand >= NumHands()) return;
    PlayerHandView* view = Hand(hand);
    if (!view) return;
    Results_Unhilite_Cards(CommunityCards);
    Results_Unhilite_Cards(view->Cards);
    view->HideResultsView();
}

void GameTableView::SleeveActivation() {
    RoundData& round = GameStateSync->CurrentRound();
    PlayerHandView* first = Hand(0);
    // With no first card to offer for a swap, the phase is skipped and the river simply ends.
    if (!first || round.PlayerHands.empty() || round.PlayerHands[0].empty()) {
        AdvanceFromWalk();
        return;
    }
    _activeHandNum = 0;
    _activeCardNum = 0;
    // Set before the arm is shown, since OnSleeveCardSelected ignores clicks while it is false.
    _sleeveActive = true;
    first->ShowSleeveView(0);
    SleeveCardOverlay->ShowArm(round.CheatCards, round.PlayerHands[0][0]);
    if (ActionSync) ActionSync->Raise_Action(GameAction::Show_Sleeve);
}

void GameTableView::OnSleeveCardSelected(CardRef cardModel) {
    // One step per click, and none once the phase is over.
    if (!_sleeveActive || !GameStateSync || GameStateSync->CurrentHandState != HandState::River) return;
    RoundData& round = GameStateSync->CurrentRound();
    const int32_t h = _activeHandNum;
    const int32_t c = _activeCardNum;
    // A null card means that the hand keeps the card it has; the step below is still taken.
    if (cardModel) {
        const int i = CardModel::IndexOf(round.CheatCards, *cardModel);
        if (i < 0 || h >= static_cast<int32_t>(round.PlayerHands.size()) ||
            c >= static_cast<int32_t>(round.PlayerHands[h].size())) {
            engine::Log::Error("Sleeve card " + (cardModel->RankString() + " of " + cardModel->SuitString()) + " is not up the sleeve");
        } else {
            // The two cards trade places, so neither list changes size and the replaced card can
            // be picked later. With K and Q up the sleeve and 7 and 2 in the hand, taking Q for
            // the first card leaves K and 7 up the sleeve, Q and 2 in the hand.
            std::swap(round.CheatCards[i], round.PlayerHands[h][c]);
            if (PlayerHandView* hand = Hand(h)) hand->SwapCard(cardModel, c);
        }
    }
    // Moves on one card per click, swapped or not, and after two cards to the next hand: (0,0),
    // (0,1), (1,0) and so on.
    _activeCardNum += 1;
    if (_activeCardNum == 2) {
        if (PlayerHandView* hand = Hand(h)) hand->ClearSleeveView();
        _activeHandNum += 1;
        _activeCardNum = 0;
    }
    UpdateSleeve(_activeHandNum, _activeCardNum);
}

void GameTableView::UpdateSleeve(int32_t handNum, int32_t cardNum) {
    RoundData& round = GameStateSync->CurrentRound();
    if (CountDown && CountDown->IsTimerExpired()) {
        _sleeveActive = false;
        SleeveCardOverlay->HideArm();
        // At 1 the hand has settled its first card and its sleeve view is still open. At 0 the
        // previous hand's view was already cleared when its second card was settled.
        if (_activeCardNum == 1)
            if (PlayerHandView* hand = Hand(_activeHandNum)) hand->AbortSleeveView();
        AdvanceFromWalk();
        return;
    }
    if (handNum < NumHands()) {
        if (PlayerHandView* hand = Hand(handNum)) hand->ShowSleeveView(cardNum);
        // A hand or card missing from the round leaves the arm's swap card unchanged.
        if (handNum < static_cast<int32_t>(round.PlayerHands.size()) &&
            cardNum < static_cast<int32_t>(round.PlayerHands[handNum].size()))
            SleeveCardOverlay->UpdateSwapCard(round.PlayerHands[handNum][cardNum]);
        return;
    }
    _sleeveActive = false;
    SleeveCardOverlay->HideArm();
    // Frozen before the advance, so the seconds left are stored in the round before the next state
    // begins.
    FreezeRoundClock();
    AdvanceFromWalk();
}

} // namespace holdem
