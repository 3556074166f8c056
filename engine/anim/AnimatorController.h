#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The data an Animator runs: parameters, states with their clips, and the transitions between them.
// Built by the scene data and shared read-only between the animators that use it.
struct AnimatorController {
    enum class ParameterType { Trigger, Bool };
    struct Parameter {
        std::string Name;
        ParameterType Type = ParameterType::Trigger;
        bool Default = false;
    };

    // Trigger: the trigger is set (and is used up by the transition). If / IfNot: a bool is true / false.
    enum class ConditionMode { Trigger, If, IfNot };
    struct Condition {
        std::string Parameter;
        ConditionMode Mode = ConditionMode::Trigger;
    };

    struct State {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip; // may be empty: a state that only holds the pose
        float Speed = 1.0f;
    };

    // A transition whose From is AnyState leaves whatever state is current. With HasExitTime it waits
    // until the state has played ExitTime of its clip (1 = the whole clip). Duration > 0 blends from
    // the pose at the moment of the transition into the new clip over that many seconds.
    struct Transition {
        std::string From;
        std::string To;
        std::vector<Condition> Conditions;
        bool HasExitTime = false;
        float ExitTime = 1.0f;
        float Duration = 0.0f;
    };
    static inline const std::string AnyState = "";

    std::vector<Parameter> Parameters;
    std::vector<State> States;
    std::vector<Transition> Transitions;
    std::string DefaultState; // empty: the first state

    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = {}, float speed = 1.0f);
    AnimatorController& AddTransition(Transition transition);
    // Shorthand: leave `from` (AnyState for any) when trigger `trigger` is fired.
    AnimatorController& OnTrigger(std::string from, std::string trigger, std::string to, float duration = 0.0f);

    const State* FindState(const std::string& name) const;
    const std::string& EntryState() const;
};

} // namespace engine
