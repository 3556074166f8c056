#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "flow/GameState.h"
#include "framework/dialog/IDialogSetupModel.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class DialogSpawnEvent;
class HandScoreBlockView;

// The overlay that closes every campaign round: the house hand and each player hand with its best cards, rank
// and every bet's stake and result, the round's totals and its net gain counting up. Continue leads, through an
// ad, to the next round, or first to the reload dialog when the purse has fallen below the starting bankroll.
//
// Each opening takes one action: the first Continue, Reset or reload answer wins, and an advance that arrives
// late (an ad answering after the round moved on) does nothing.
class HandResultsView : public engine::Component {
public:
    GameState* GameStateSync = nullptr;
    ActionBroadcastEvent* ActionSync = nullptr;
    DialogSpawnEvent* DialogSync = nullptr;
    DialogTemplate ResetSideHustleDlgTemplate;
    engine::Button* MenuBtn = nullptr;
    engine::Button* ResetBtn = nullptr;
    engine::Button* BackToMainBtn = nullptr;
    engine::Button* ExitAppBtn = nullptr;
    engine::Button* ContinueBtn = nullptr;
    // Shows (true) or hides (false) the continue button by its animation; the scene binds the button's
    // controller here. The button is also made (non-)interactable at once, so a hidden button takes no tap.
    std::function<void(bool)> ContinueBtnCtrl;
    HandScoreBlockView* DealerHandBlock = nullptr;
    std::vector<HandScoreBlockView*> HandScoreBlocks;
    engine::Text* RiskTxt = nullptr;
    engine::Text* ReturnTxt = nullptr;
    engine::Text* NetGainTxt = nullptr;
    engine::Color PositiveTextColor{0.36f, 0.90f, 0.45f, 1.0f};
    engine::Color NegativeTextColor{0.95f, 0.34f, 0.30f, 1.0f};

    void OnGameStateChanged(GameState::HandState state);
    void ShowCanvas(bool showIt = true);
    static void SetText(engine::Text* label, std::string txt);
    void SetNetGainText();
    void TweenGainText(int32_t num);
    void OnContinue();
    void OnContinue_AdShown(bool adShown);
    void ShowResetShowdownDlg();
    void LaunchSideHustle(bool reset);
    void OnClick_BackToMain();
    void OnClick_ExitApp();

    bool IsShown() const;
    int32_t GainValueShown() const { return _gainValueTween; }

protected:
    void OnCreate() override;

private:
    void ShowContinueButton(bool show);
    // The advance of this opening, once, and only while the game is still at its hand results.
    void AdvanceOnce(uint64_t opening);
    bool IsOpen(uint64_t opening) const;

    engine::CanvasGroup* _canvasGroup = nullptr;
    int32_t _gainValueTween = 0;
    engine::TweenHandle _gainTween;
    uint64_t _opening = 0;     // grows at every showing
    bool _actionTaken = false; // Continue, Reset or a reload answer used this showing
    bool _advanced = false;    // this showing's advance happened
    uint64_t _launched = 0;    // the showing whose reload answer ran
    bool _dialogRaised = false; // this showing's reload dialog is up (or was)
    bool _continuing = false;   // Continue is raising the reload dialog
};

} // namespace holdem
