#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/EntryPoints.h"
#include "engine/core/Component.h"

namespace engine {

// Runs an AnimatorController on its object: keeps the parameters, moves between states on triggers,
// bools and exit times, samples the current clip onto the objects below, and calls the clip's events
// through Events by name. Triggers stay set until a transition uses them, so a trigger fired while a
// state must first play out still takes effect. Advances in the late frame step.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // A stable 32-bit hash of a parameter or state name (FNV-1a); the same in every run and build.
    static int32_t StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // What clip events call, by entry-point name ("AnimCB_PileToStaggerComplete").
    EntryPoints Events;
    float Speed = 1.0f;

    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t hash);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t hash) const;

    // Jumps to a state at once (no blend), at a fraction of its clip.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // Played fraction of the current state's clip; grows past 1 once a clip that does not loop is done.
    float NormalizedTime() const;

    // One step of `dt` seconds; the frame calls it from OnLateTick.
    void Advance(float dt);

protected:
    void OnCreate() override {
        _created = true;
        EnsureState();
    }
    void OnLateTick(float dt) override { Advance(dt); }

private:
    struct Param {
        std::string Name;
        AnimatorController::ParameterType Type;
        bool Value;
    };
    struct BlendValue {
        size_t Curve;
        float From;
    };

    Param* FindParam(int32_t hash, std::string_view nameForLog, AnimatorController::ParameterType type);
    const Param* FindParam(int32_t hash) const;
    void EnsureState();
    void Enter(const AnimatorController::State* state, float time, float blendSeconds);
    bool TryTransition();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    float ClipTime() const;
    void Sample();
    void FireEvents(float from, float to);

    std::shared_ptr<const AnimatorController> _controller;
    std::unordered_map<int32_t, Param> _params;
    const AnimatorController::State* _state = nullptr;
    float _time = 0.0f;
    bool _created = false;
    bool _fresh = true; // nothing of the current state has played yet: events at time 0 are still due
    float _blendTime = 0.0f;
    float _blendDuration = 0.0f;
    std::vector<BlendValue> _blendFrom;
};

} // namespace engine
