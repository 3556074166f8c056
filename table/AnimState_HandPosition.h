#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace holdem {

// Moves a whole hand up (cards readable, buttons below) or down (resting) through its animation controller.
class AnimState_HandPosition : public engine::Component {
public:
    enum class HandPositionState : int32_t { Up = 0, Down = 1 };

    HandPositionState CurrentState() const { return _currentState; }
    void TriggerState(HandPositionState state);

protected:
    void OnCreate() override;

private:
    HandPositionState _currentState = HandPositionState::Down;
    engine::Animator* _anim = nullptr;
};

} // namespace holdem
