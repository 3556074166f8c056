#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "rules/CardModel.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class AnimState_HandButton;
class AnimState_HandPosition;
class CardSlotView;
class CardView;
class GameState;
class StakesModel;

// One player hand on the table: its two cards, its stakes, its play and check/fold buttons, and the
// card animations of the hand. Takes exactly one decision per turn: ActivateHand or ShowTripsOnlyView
// opens the turn, the first click, automatic check or reveal signal closes it, and anything later in
// the same turn is ignored.
class PlayerHandView : public engine::Component {
public:
    enum class HandAnimState : int32_t {
        Deal = 0, RevealFan = 1, RevealStagger = 2, Fan = 3, Stagger = 4, Split = 5, HiLite = 6, UnHilite = 7,
        SleeveSwapReveal = 8, SleeveSwapNext = 9, SleeveSwapClear = 10, SleeveSwapAbort = 11,
    };
    enum class WhichCard : int32_t { Left = 0, Right = 1, Both = 2 };

    GameState* GameStateSync = nullptr;
    ActionBroadcastEvent* ActionSync = nullptr;
    std::vector<CardView*> Cards;
    engine::Button* PlayBtn = nullptr;
    engine::Text* PlayBtnTxt = nullptr;
    engine::Button* CheckFoldBtn = nullptr;
    engine::Text* CheckFoldBtnTxt = nullptr;
    engine::Text* PlayHeaderTxt = nullptr;
    engine::Text* TripValueTxt = nullptr;
    engine::Text* AnteValueTxt = nullptr;
    engine::Text* PlayValueTxt = nullptr;
    engine::GameObject* TripBidArea = nullptr;
    engine::GameObject* AnteBidArea = nullptr;
    engine::GameObject* PlayBidArea = nullptr;
    engine::Animator* AnimLeftCard = nullptr;
    engine::Animator* AnimRightCard = nullptr;
    AnimState_HandButton* CheckFoldBtnCtrl = nullptr;
    AnimState_HandButton* PlayBtnCtrl = nullptr;
    AnimState_HandPosition* HandPositionCtrl = nullptr;
    CardSlotView* CardSlot_LC = nullptr;
    engine::Signal<> OnPlayEvent;
    engine::Signal<> OnCheckFoldEvent;

    void SetCards(int32_t handNum, const CardList& cards);
    void ShowAnteView(int32_t handNum);
    void ShowDealView();
    void ActivateHand();
    void ShowTripsOnlyView();
    void ShowNotPlayedView();
    void ShowResultsView();
    void HideResultsView();
    void ShowSleeveView(int32_t cardNum);
    void ClearSleeveView();
    void AbortSleeveView();
    void SwapCard(const CardRef& cardModel, int32_t cardNum);
    void RefeshStakes();

    void OnClick_Play();
    void OnClick_CheckFold();
    void OnClick_CheckFold_AutoTrigger();
    void OnSignal_RevealStaggeredComplete();
    void FlipCards();

    void DoAction_CheckFold(bool userClicked);
    bool HasEnoughCurrencyToPlay() const;

    int32_t HandNumber() const { return _handNumber; }
    // A turn is open: the hand waits for its one decision.
    bool IsAwaitingDecision() const { return _awaitingDecision; }

protected:
    void OnCreate() override;

private:
    void ShowButtons(bool show);
    int32_t GetPlayAmount();
    void SetAnimState(HandAnimState state, WhichCard card = WhichCard::Both);
    void ShowButtonsDelayed(float delay);
    void ShowFoldedView();
    StakesModel* Stakes() const;
    int32_t StageMultiple() const;
    void SetLabel(engine::Text* label, const std::string& text);
    void Trigger(const char* name, WhichCard card);

    int32_t _handNumber = 0;
    bool _awaitingDecision = false;
    engine::TimerId _buttonsTimer = 0;
};

} // namespace holdem
