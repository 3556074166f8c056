/*
 * Fills a dialog view from its record, runs at most one button action per showing and then takes
 * the view away. OnShow wires the buttons and clears the tap guard; OnButton sets the guard,
 * switches input off, runs the action and calls OnClose, which closes, fades and destroys the
 * object. One index ties the parts together: button i, its listener token and entry i of the
 * record.
 */
#include "framework/dialog/GenericDialogView.h"

#include <memory>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialog/GenericDialogDataModel.h"

namespace holdem {

void GenericDialogView::OnCreate() { _canvasGroup = GetComponent<engine::CanvasGroup>(); }

void GenericDialogView::SetInteractable(bool on) {
    if (_canvasGroup) _canvasGroup->Interactable = on;
    // Without a group of its own the buttons themselves are switched.
    for (engine::Button* button : Buttons)
        if (button && !_canvasGroup) button->Interactable = on;
}

void GenericDialogView::OnShow(const DialogSetupRef& dlgInfo) {
    const auto* info = dynamic_cast<const GenericDialogDataModel*>(dlgInfo.get());
    if (!info) {
        engine::Log::Error("Generic dialog shown without a generic dialog record");
        Close();
        return;
    }
    // A view shown again (an in-scene instance) starts from clean buttons.
    for (size_t i = 0; i < _tokens.size() && i < Buttons.size(); ++i)
        if (Buttons[i]) Buttons[i]->onClick.RemoveListener(_tokens[i]);
    // Sized to the view's buttons, not the record's, so every index used below is valid.
    _tokens.assign(Buttons.size(), engine::ListenerToken{});
    _acted = false;
    // Covers a dialog that is shown before OnCreate has run.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    SetInteractable(true);
    if (_canvasGroup) _canvasGroup->Alpha = 1.0f;

    if (!info->Title.empty()) SetText(TitleText, info->Title);
    if (!info->Body.empty()) SetText(BodyText, info->Body);

    size_t shown = 0;
    for (size_t i = 0; i < Buttons.size(); ++i) {
        engine::Button* button = Buttons[i];
        if (!button) continue;
        // With three buttons and two entries, buttons 0 and 1 show and button 2 is hidden; entries
        // beyond the last button are not shown.
        const bool active = i < info->Buttons.size();
        button->Object().SetActive(active);
        if (!active) continue;
        ++shown;
        const GenericDialogDataModel::ButtonSetup& entry = info->Buttons[i];
        if (!entry.Text.empty()) {
            if (auto* label = button->Object().GetComponentInChildren<engine::Text>()) label->SetText(entry.Text);
        }
        if (entry.Pic) {
            if (auto* pic = button->GetComponent<engine::Image>()) {
                pic->SetEnabled(false);
                pic->SetSprite(entry.Pic);
                pic->SetEnabled(true);
            }
        }
        auto life = LifeToken();
        _tokens[i] = button->onClick.AddListener([this, life, i] {
            if (!life.expired()) OnButton(i);
        });
    }
    LayOutButtons(shown);
}

void GenericDialogView::OnButton(size_t index) {
    // One action per opening: the first tap wins, whatever else was tapped in the same moment.
    if (_acted || IsClosed()) return;
    _acted = true;
    SetInteractable(false);
    // The record may be replaced by what the action does (another dialog in this view): keep this one.
    DialogSetupRef info = DlgSetupInfo;
    const auto* record = dynamic_cast<const GenericDialogDataModel*>(info.get());
    if (record && index < record->Buttons.size() && record->Buttons[index].Action) {
        // A copy, so the function stays alive even if running it changes the record's buttons.
        auto action = record->Buttons[index].Action;
        action();
    }
    OnClose();
}

void GenericDialogView::OnClose() {
    // Closing does not wait for the fade. It may also destroy the object, hence the check that
    // follows; the fading flag keeps a second call from starting another fade.
    Close();
    if (_fading || Object().IsDestroyed()) return;
    _fading = true;
    SetInteractable(false);
    if (_canvasGroup) {
        engine::CanvasGroup* group = _canvasGroup;
        engine::Tweens::Float(
            this, [group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, 0.0f, DestroyDelay);
    }
    // Same delay as the fade, so the object goes as its alpha reaches zero.
    After(DestroyDelay, [this] { Object().Destroy(); });
}

void GenericDialogView::LayOutButtons(size_t shown) {
    if (ButtonRowWidth <= 0.0f || shown == 0) return;
    const float slot = ButtonRowWidth / static_cast<float>(shown);
    size_t at = 0;
    for (engine::Button* button : Buttons) {
        // Relies on OnShow having switched the buttons first; hidden ones take no slot and leave
        // no gap.
        if (!button || !button->Object().ActiveSelf()) continue;
        auto* rect = button->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // Centre of its slot, measured from the row's left edge (the buttons are anchored top-left).
        const float width = rect->SizeDelta.x;
        // A 600 wide row with three buttons has slots of 200. The second button, 160 wide, is
        // centred at 300: with a pivot of 0.5 its x is 300, with a pivot of 0 it is 220.
        rect->AnchoredPosition.x = slot * (static_cast<float>(at) + 0.5f) - width * 0.5f + width * rect->Pivot.x;
        ++at;
    }
}

} // namespace holdem
