#include "table/AnimState_HandPosition.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace holdem {

void AnimState_HandPosition::OnCreate() {
    _anim = GetComponent<engine::Animator>();
    _currentState = HandPositionState::Down;
}

void AnimState_HandPosition::TriggerState(HandPositionState state) {
    if (state == _currentState) {
        engine::Log::Warning(std::string("HandPosition already in state: ") +
                             (state == HandPositionState::Up ? "Up" : "Down"));
        return;
    }
    _currentState = state;
    if (!_anim) return;
    // Up and down asked for in one frame: the later one stands, the earlier one must not fire after it.
    _anim->ResetTrigger(state == HandPositionState::Up ? "Down" : "Up");
    _anim->SetTrigger(state == HandPositionState::Up ? "Up" : "Down");
}

} // namespace holdem
