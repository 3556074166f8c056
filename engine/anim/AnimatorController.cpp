/*
 * Assembles the data an animator runs by appending parameters, states and transitions in call
 * order, each call returning the controller so that calls chain. Names are stored as given and not
 * checked against each other, so a transition may be added before the states it names.
 */
#include "engine/anim/AnimatorController.h"

#include <utility>

namespace engine {

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    Parameters.push_back({std::move(name), ParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    Parameters.push_back({std::move(name), ParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    States.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition transition) {
    Transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::OnTrigger(std::string from, std::string trigger, std::string to,
                                                  float duration) {
    Transition t;
    t.From = std::move(from);
    t.To = std::move(to);
    t.Conditions.push_back({std::move(trigger), ConditionMode::Trigger});
    t.Duration = duration;
    return AddTransition(std::move(t));
}

// A linear search where the first of two equal names wins. The pointer refers into States, so
// adding a state later may leave it dangling.
const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (const State& s : States) {
        if (s.Name == name) return &s;
    }
    return nullptr;
}

const std::string& AnimatorController::EntryState() const {
    // Static because a reference is returned and must stay valid when there are no states.
    static const std::string kNone;
    if (!DefaultState.empty()) return DefaultState;
    return States.empty() ? kNone : States.front().Name;
}

} // namespace engine
