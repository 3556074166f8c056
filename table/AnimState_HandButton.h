#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Selectable;
} // namespace engine

namespace holdem {

// Shows and hides one button through its animation controller. The button stops taking clicks the
// moment its hide starts, so a tap during the hide animation cannot act twice.
class AnimState_HandButton : public engine::Component {
public:
    enum class ButtonState : int32_t { Hide = 0, Show = 1 };

    ButtonState CurrentState() const { return _currentState; }
    void TriggerState(bool show) { TriggerState(show ? ButtonState::Show : ButtonState::Hide); }
    void TriggerState(ButtonState state);

protected:
    void OnCreate() override;

private:
    void ApplyInteractable();

    ButtonState _currentState = ButtonState::Hide;
    engine::Animator* _anim = nullptr;
    engine::Selectable* _control = nullptr;
    int32_t _hide_hash = 0;
    int32_t _show_hash = 0;
};

} // namespace holdem
