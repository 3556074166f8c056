/*
 * Runs a state machine whose states play animation clips on the objects below this one.
 * SetController loads the parameters, Enter starts a state and poses it at once, and Advance then
 * moves it on: time first, then events, pose and transitions. The controller is shared and
 * read-only, so parameter values, the current state, its time and any running blend are kept here.
 * Event handlers may change the state or the controller in the middle of an advance, which is why
 * the code compares the state again after calling them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* TypeName(AnimatorController::ParameterType type) {
    return type == AnimatorController::ParameterType::Trigger ? "trigger" : "bool";
}
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// This is 32-bit FNV-1a over the name's bytes. Unsigned arithmetic makes the overflow wrap
// predictably; the result may be negative after the cast.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// Drops all parameter values and the running blend, even when the same controller is set again. A
// null controller leaves the animator without a state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _params.clear();
    // The state points into the controller just released, so it must not outlive it.
    _state = nullptr;
    _blendFrom.clear();
    if (_controller == nullptr) return;
    for (const auto& p : _controller->Parameters) {
        _params[StringToHash(p.Name)] = Param{p.Name, p.Type, p.Default};
    }
    // Before creation the object's pose may not be built yet; the entry state then starts in OnCreate.
    if (_created) EnsureState();
}

// A parameter of another type counts as missing and is logged. The pointer leads into _params, so
// it must not be kept across SetController.
Animator::Param* Animator::FindParam(int32_t hash, std::string_view nameForLog,
                                     AnimatorController::ParameterType type) {
    auto it = _params.find(hash);
    if (it == _params.end() || it->second.Type != type) {
        const std::string who = nameForLog.empty() ? "hash " + std::to_string(hash) : std::string(nameForLog);
        const std::string on = _controller != nullptr ? " on " + Object().Name() : " (no controller) on " + Object().Name();
        Log::Warning(std::string("Animator has no ") + TypeName(type) + " parameter " + who + on);
        return nullptr;
    }
    return &it->second;
}

// The silent lookup, for queries and conditions; callers check the type themselves where it
// matters.
const Animator::Param* Animator::FindParam(int32_t hash) const {
    auto it = _params.find(hash);
    return it == _params.end() ? nullptr : &it->second;
}

// The trigger stays raised until a transition uses it or ResetTrigger lowers it, so it may be set
// before any transition can take it.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(StringToHash(name), name, AnimatorController::ParameterType::Trigger)) p->Value = true;
}

void Animator::SetTrigger(int32_t hash) {
    if (Param* p = FindParam(hash, {}, AnimatorController::ParameterType::Trigger)) p->Value = true;
}

void Animator::ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

void Animator::ResetTrigger(int32_t hash) {
    auto it = _params.find(hash);
    if (it != _params.end() && it->second.Type == AnimatorController::ParameterType::Trigger) it->second.Value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(StringToHash(name));
    return p != nullptr && p->Type == AnimatorController::ParameterType::Trigger && p->Value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(StringToHash(name), name, AnimatorController::ParameterType::Bool)) p->Value = value;
}

void Animator::SetBool(int32_t hash, bool value) {
    if (Param* p = FindParam(hash, {}, AnimatorController::ParameterType::Bool)) p->Value = value;
}

bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

bool Animator::GetBool(int32_t hash) const {
    const Param* p = FindParam(hash);
    return p != nullptr && p->Type == AnimatorController::ParameterType::Bool && p->Value;
}

// Does nothing once a state is running. If the entry state isn't found, the state stays null and
// the next Advance tries again.
void Animator::EnsureState() {
    if (_state != nullptr || _controller == nullptr) return;
    if (const auto* entry = _controller->FindState(_controller->EntryState())) Enter(entry, 0.0f, 0.0f);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (_controller == nullptr) return;
    const auto* state = _controller->FindState(std::string(stateName));
    if (state == nullptr) {
        Log::Warning("Animator has no state " + std::string(stateName) + " on " + Object().Name());
        return;
    }
    const float length = state->Clip != nullptr ? state->Clip->Length : 0.0f;
    Enter(state, std::max(0.0f, normalizedTime) * length, 0.0f);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    return _state != nullptr ? _state->Name : kNone;
}

// Not capped at 1: 3 s into a 2 s clip gives 1.5, looping or not. A state without a clip, or with
// one of no length, reports 1, so exit times up to 1 count as reached at once.
float Animator::NormalizedTime() const {
    if (_state == nullptr) return 0.0f;
    const float length = _state->Clip != nullptr ? _state->Clip->Length : 0.0f;
    return length > 0.0f ? _time / length : 1.0f;
}

// Maps the ever-growing state time into the clip: at 5 s a looping 2 s clip is at 1 s, while one
// that doesn't loop holds at 2 s.
float Animator::ClipTime() const {
    const AnimationClip* clip = _state != nullptr ? _state->Clip.get() : nullptr;
    if (clip == nullptr) return 0.0f;
    if (clip->Loop && clip->Length > 0.0f) return std::fmod(_time, clip->Length);
    return std::min(_time, clip->Length);
}

// The old pose must be read before Sample writes the new one. Because it is read from the objects
// themselves, a blend that interrupts another starts from the half-blended pose on screen.
void Animator::Enter(const AnimatorController::State* state, float time, float blendSeconds) {
    _blendFrom.clear();
    _blendDuration = 0.0f;
    _blendTime = 0.0f;
    if (blendSeconds > 0.0f && state->Clip != nullptr) {
        // Remember the pose now, to blend from it into the new clip.
        for (size_t i = 0; i < state->Clip->Curves.size(); ++i) {
            const PropertyCurve& curve = state->Clip->Curves[i];
            // An on/off flag has no values in between, so it switches at once.
            if (curve.Property == AnimProperty::Active) continue;
            float value = 0.0f;
            GameObject* target = AnimTarget::Resolve(Object(), curve.Path);
            // Entries are added in rising curve index, which Sample relies on.
            if (target != nullptr && AnimTarget::Read(*target, curve.Property, value)) _blendFrom.push_back({i, value});
        }
        _blendDuration = blendSeconds;
    }
    _state = state;
    _time = time;
    // Lets the first Advance call events lying exactly at the start time, which the window would
    // otherwise leave out.
    _fresh = true;
    Sample();
}

// All conditions must hold, so an empty list passes and an unknown parameter fails. IfNot wants
// false; the other modes want true.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.Conditions) {
        const Param* p = FindParam(StringToHash(c.Parameter));
        if (p == nullptr) return false;
        const bool want = c.Mode != AnimatorController::ConditionMode::IfNot;
        if (p->Value != want) return false;
    }
    return true;
}

// Takes the first transition that fits, in list order, and at most one per call. Needs a
// controller and a current state, which Advance checks.
bool Animator::TryTransition() {
    const auto& all = _controller->Transitions;
    // Transitions from any state are looked at before those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : all) {
            const bool any = t.From == AnimatorController::AnyState;
            if (pass == 0 ? !any : (any || t.From != _state->Name)) continue;
            // An exit time of 0.9 on a 2 s clip opens at 1.8 s and stays open, as the normalized
            // time keeps growing through loops.
            if (t.HasExitTime && NormalizedTime() < t.ExitTime) continue;
            if (!ConditionsHold(t)) continue;
            const bool usesTrigger = std::any_of(t.Conditions.begin(), t.Conditions.end(), [](const auto& c) {
                return c.Mode == AnimatorController::ConditionMode::Trigger;
            });
            // A bool-driven transition from any state would otherwise restart its target every frame.
            if (any && !usesTrigger && t.To == _state->Name) continue;
            const auto* target = _controller->FindState(t.To);
            if (target == nullptr) {
                Log::Warning("Animator transition to missing state " + t.To + " on " + Object().Name());
                continue;
            }
            // Triggers are used up only once the target state is known to exist; a transition that
            // fails leaves them raised.
            for (const auto& c : t.Conditions) {
                if (c.Mode != AnimatorController::ConditionMode::Trigger) continue;
                if (auto it = _params.find(StringToHash(c.Parameter)); it != _params.end()) it->second.Value = false;
            }
            Enter(target, 0.0f, t.Duration);
            return true;
        }
    }
    return false;
}

// Both times are state times, not wrapped to the clip. The start is left out unless the state is
// fresh, so an event on the border of two steps isn't called twice.
void Animator::FireEvents(float from, float to) {
    // Keep the data alive while handlers run, even if one of them swaps the controller.
    const std::shared_ptr<const AnimatorController> keep = _controller;
    const std::shared_ptr<const AnimationClip> clipRef = _state->Clip;
    const AnimationClip* clip = clipRef.get();
    if (clip == nullptr || clip->Events.empty()) return;
    const auto* state = _state;
    auto call = [&](const TimedCall& c) {
        if (!Events.Call(c.EntryPoint)) {
            Log::Warning("Animation event " + c.EntryPoint + " has no receiver on " + Object().Name());
        }
        return _state == state; // a handler that jumped to another state ends this state's events
    };
    const bool includeFrom = _fresh;
    if (!clip->Loop || clip->Length <= 0.0f) {
        const float end = clip->Length;
        // Past the end there is nothing left to call. A 1 s clip stepping from 0.9 to 1.1 uses the
        // window up to 1.0, and the next step returns here.
        if (from > end || (from == end && !includeFrom)) return;
        FireTimedCalls(clip->Events, from, std::min(to, end), includeFrom, call);
        return;
    }
    // A looping clip calls its events again on every pass: pass k covers clip times shifted by k lengths.
    const float length = clip->Length;
    // For a 2 s clip stepping from 1.5 to 4.5, passes 0 to 2 are checked. An event at 1 s fires
    // once, in pass 1, whose window is -0.5 to 2.5.
    const auto firstPass = static_cast<int64_t>(std::floor(from / length));
    // Bounds the work of a huge step over a very short clip; passes beyond the limit are dropped.
    const auto lastPass = std::min(static_cast<int64_t>(std::floor(to / length)), firstPass + 1000);
    for (int64_t k = firstPass; k <= lastPass; ++k) {
        const float shift = static_cast<float>(k) * length;
        if (!FireTimedCalls(clip->Events, from - shift, to - shift, includeFrom && k == firstPass, call)) return;
    }
}

// A state without a clip leaves the pose as it is.
void Animator::Sample() {
    const AnimationClip* clip = _state != nullptr ? _state->Clip.get() : nullptr;
    if (clip == nullptr) return;
    const float t = ClipTime();
    // Goes from 0 to 1 over the blend. At 0.1 s of 0.4 s it is 0.25, so a value going from 10 to
    // 20 is written as 12.5.
    const float blend = _blendDuration > 0.0f ? std::min(1.0f, _blendTime / _blendDuration) : 1.0f;
    size_t nextBlend = 0;
    for (size_t i = 0; i < clip->Curves.size(); ++i) {
        const PropertyCurve& curve = clip->Curves[i];
        GameObject* target = AnimTarget::Resolve(Object(), curve.Path);
        float value = curve.Evaluate(t);
        // Both lists run in curve order, so one index is enough to pair them. Curves without a
        // remembered value take the clip's value directly.
        if (nextBlend < _blendFrom.size() && _blendFrom[nextBlend].Curve == i) {
            value = _blendFrom[nextBlend].From + (value - _blendFrom[nextBlend].From) * blend;
            ++nextBlend;
        }
        if (target != nullptr) AnimTarget::Write(*target, curve.Property, value);
    }
    if (blend >= 1.0f) _blendFrom.clear();
}

// Negative steps count as 0, so time never runs backwards.
void Animator::Advance(float dt) {
    if (_controller == nullptr) return;
    EnsureState();
    if (_state == nullptr) return;
    const float step = std::max(0.0f, dt * Speed * _state->Speed);
    const float from = _time;
    _time += step;
    // Blends run on plain dt, so Speed changes how fast the clip plays but not how long a blend
    // takes.
    _blendTime += std::max(0.0f, dt);
    const auto* state = _state;
    FireEvents(from, _time);
    if (_state != state) return; // an event handler changed the state; that state has begun already
    // Cleared only after FireEvents, which reads it.
    _fresh = false;
    Sample();
    // Comes last so that it sees the new time and any trigger a handler has just set. The state it
    // enters is posed at once, but its events wait for the next Advance.
    TryTransition();
}

} // namespace engine
