#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/Geometry.h"
#include "flow/GameAction.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class GameState;
class StakesModel;

// The campaign's stake editor at the start of every round: trips and ante of one hand at a time, in
// chip steps, paid from (and refunded to) the purse at once.
class AnteOverlayView : public engine::Component {
public:
    using HandStakeSetEvent = engine::Signal<int32_t>;

    GameState* GameStateSync = nullptr;
    ActionBroadcastEvent* ActionSync = nullptr;
    engine::Text* TripStakeTxt = nullptr;
    engine::Text* AnteStakeTxt = nullptr;
    engine::Button* DecTripBtn = nullptr;
    engine::Button* IncTripBtn = nullptr;
    engine::Button* DecAnteBtn = nullptr;
    engine::Button* IncAnteBtn = nullptr;
    engine::Button* SetAllHandsBtn = nullptr;
    engine::Button* SetBtn = nullptr;
    engine::Image* Chip1Img = nullptr;
    engine::Image* Chip5Img = nullptr;
    engine::Image* Chip20Img = nullptr;
    engine::Image* Chip100Img = nullptr;
    engine::Color DefaultChipColor{0.75f, 0.75f, 0.75f, 1.0f};
    engine::Color SelectedChipColor = engine::Color::White();
    std::array<engine::Animator*, 3> Doors{};
    // The panel's line of advice, and its colour when it warns that the purse left cannot pay the plays.
    engine::Text* HintTxt = nullptr;
    engine::Color HintWarningColor{1.0f, 0.62f, 0.35f, 1.0f};
    HandStakeSetEvent OnStakeSet;

    void ShowCanvas(bool showIt = true);
    void ActivateForHand(int32_t handNum);
    void AnimateHandDoors();
    void AnimateAllHandDoorsClosed();
    void RefreshStakesText();
    bool HasPurseToSetAllHandsToCurrentAnte() const;
    void SetAllStakesSameAsCurrentHand();
    void OnClick_Chip(int32_t value);
    void DoAction_SetIncAmount(int32_t value, bool userClicked);
    void OnClick_IncTrip();
    void OnClick_DecTrip();
    void OnClick_IncAnte();
    void OnClick_DecAnte();
    void OnClick_SetHand();
    void OnClick_SetAllHands();

    int32_t HandNum() const { return _handNum; }
    int32_t StakeChangeAmt() const { return _stakeChangeAmt; }
    bool IsShown() const { return _shown; }

protected:
    void OnCreate() override;

private:
    StakesModel* HandStakes(int32_t handNum) const;
    int32_t NumHands() const;
    bool Editing() const;
    void Raise(GameAction action);
    // The next raise of the ante: a hand with no ante goes straight to the minimum ante.
    int32_t AnteStep(const StakesModel& s) const;

    void RefreshHint();
    void RefreshStepButtons();

    engine::CanvasGroup* _canvasGroup = nullptr;
    std::string _hintText;
    engine::Color _hintColor;
    int32_t _handNum = 0;
    int32_t _stakeChangeAmt = 1;
    bool _shown = false;
};

} // namespace holdem
