#pragma once
#include <vector>

#include "engine/core/Signal.h"
#include "framework/dialog/DialogBaseView.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace holdem {

// The standard dialog: a title, a body and a row of buttons, filled from a GenericDialogDataModel. A tap on a
// button makes the whole dialog non-interactable first, so a second tap (or a tap on another button) in the
// same moment runs nothing; then the button's action runs, then the dialog closes and fades out.
class GenericDialogView : public DialogBaseView {
public:
    static constexpr float DestroyDelay = 0.25f;

    engine::Text* TitleText = nullptr;
    engine::Text* BodyText = nullptr;
    std::vector<engine::Button*> Buttons;
    // When set, the buttons that show are spread evenly across this width, centred in the row.
    float ButtonRowWidth = 0.0f;

    void OnClose();

protected:
    void OnCreate() override;
    void OnShow(const DialogSetupRef& dlgInfo) override;

private:
    void OnButton(size_t index);
    void LayOutButtons(size_t shown);
    void SetInteractable(bool on);

    engine::CanvasGroup* _canvasGroup = nullptr;
    std::vector<engine::ListenerToken> _tokens;
    bool _acted = false;
    bool _fading = false;
};

} // namespace holdem
