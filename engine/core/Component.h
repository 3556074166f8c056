#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Runtime;

// Identifies one timed step; 0 is never a valid id.
using TimerId = uint64_t;

// Base of everything that lives on a GameObject and is driven by the frame loop.
//
// Lifecycle, in order: OnCreate (the first time its object is active in the
// hierarchy), OnEnable (whenever it becomes enabled and active), OnStart (once,
// before its first update), OnUpdate / OnLateTick (every frame while enabled),
// OnDisable, OnDestroy (only if it was created). Components built by a scene
// builder or prefab stay inert until the build returns.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *_object; }
    Runtime& GetRuntime() const { return *_runtime; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _live; }
    // True once destruction was asked for (the hooks may not have run yet).
    bool IsDestroyed() const { return _destroying; }
    // Expires when the component is destroyed; lets callbacks check for a
    // dead owner without touching it.
    std::weak_ptr<const void> LifeToken() const { return _life; }

    template <class T>
    T* GetComponent() const;

    // Timed steps: run fn after `seconds` of frame time, counted from the frame
    // after this call. Cancelled when the component is disabled or destroyed.
    // Refused (returns 0, logs a warning) on an inactive or destroyed object.
    TimerId After(float seconds, std::function<void()> fn);
    void CancelTimer(TimerId id);
    void CancelTimers();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The frame loop visits only components whose class overrides these (it is
    // read from the type when the component is added), so calling the base
    // from an override is harmless.
    virtual void OnUpdate(float dt) { (void)dt; }
    // Frame step 4, after timed steps and tweens: animators, timelines.
    virtual void OnLateTick(float dt) { (void)dt; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* _object = nullptr;
    Runtime* _runtime = nullptr;
    std::shared_ptr<const int> _life;
    size_t _registryIndex = 0;
    // Frame pass bookkeeping: the update and late passes hold the components
    // whose class needs them, in creation order; the start pass holds only the
    // enabled components that have not started yet, so a scene with many
    // inactive objects that never start costs nothing per frame. The index is
    // the slot in that list.
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t _startSlot = kNoSlot;
    size_t _updateSlot = kNoSlot;
    size_t _lateSlot = kNoSlot;
    bool _enabled = true;
    bool _created = false;    // OnCreate has run
    bool _live = false;       // between OnEnable and OnDisable
    bool _started = false;    // OnStart has run
    bool _inert = false;      // built, waiting for its build to finish
    bool _destroying = false; // destruction asked for
    bool _destroyed = false;  // OnDestroy has run (or never will)
};

// Which frame passes a component type needs: those whose hook its class (or a
// base between it and Component) overrides. Read through a class derived from
// T, which may name T's protected members; a hook T made private counts as
// overridden, and a final class is visited in both passes.
namespace detail {
template <class T>
struct FramePassProbe : T {
    static constexpr bool Update() {
        if constexpr (requires { &FramePassProbe::OnUpdate; })
            return !std::is_same_v<decltype(&FramePassProbe::OnUpdate), void (Component::*)(float)>;
        else
            return true;
    }
    static constexpr bool LateTick() {
        if constexpr (requires { &FramePassProbe::OnLateTick; })
            return !std::is_same_v<decltype(&FramePassProbe::OnLateTick), void (Component::*)(float)>;
        else
            return true;
    }
};
} // namespace detail

template <class T>
struct FramePassNeeds {
    static constexpr bool Update() {
        if constexpr (std::is_final_v<T>)
            return true;
        else
            return detail::FramePassProbe<T>::Update();
    }
    static constexpr bool LateTick() {
        if constexpr (std::is_final_v<T>)
            return true;
        else
            return detail::FramePassProbe<T>::LateTick();
    }
};

} // namespace engine

#include "engine/core/GameObject.h"
