/*
 * Keeps a button's state, its clickability and its animation trigger in step: OnCreate() finds the
 * components and starts hidden, then each real change goes through TriggerState().
 */
#include "table/AnimState_HandButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace holdem {

void AnimState_HandButton::OnCreate() {
    _anim = GetComponent<engine::Animator>();
    _control = GetComponent<engine::Selectable>();
    _currentState = ButtonState::Hide;
    _hide_hash = engine::Animator::StringToHash("Hide");
    _show_hash = engine::Animator::StringToHash("Show");
    ApplyInteractable();
}

void AnimState_HandButton::ApplyInteractable() {
    if (_control) _control->Interactable = _currentState == ButtonState::Show;
}

void AnimState_HandButton::TriggerState(ButtonState state) {
    // Asking again for the current state sets no second trigger, so no animation is requested
    // twice.
    if (state == _currentState) return;
    _currentState = state;
    ApplyInteractable();
    if (_anim) _anim->SetTrigger(state == ButtonState::Show ? _show_hash : _hide_hash);
}

} // namespace holdem
