/*
 * Ties a component to its runtime: enabling goes through Refresh, timed steps are stored in the
 * runtime's timers under the component as owner, and the destructor unregisters it.
 */
#include "engine/core/Component.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::Component() : _life(std::make_shared<const int>(0)) {}

Component::~Component() {
    if (_runtime) _runtime->Unregister(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before the component is attached and created only the flag changes.
    if (!_runtime || !_created) return;
    Runtime::DispatchScope scope(*_runtime);
    _runtime->Refresh(*this);
}

TimerId Component::After(float seconds, std::function<void()> fn) {
    // The runtime is tested first: Attach sets the object before it, so a set runtime means
    // _object can be followed.
    if (!_runtime || _destroying || !_object->ActiveInHierarchy()) {
        Log::Warning("Timed step ignored: object '" + (_object ? _object->Name() : std::string("?")) +
                     "' is inactive or destroyed");
        return 0;
    }
    if (!fn) return 0;
    return _runtime->_timers.Add(this, seconds, std::move(fn), _runtime->_frame);
}

void Component::CancelTimer(TimerId id) {
    if (_runtime && id) _runtime->_timers.Cancel(id);
}

void Component::CancelTimers() {
    if (_runtime) _runtime->_timers.CancelOwner(this);
}

} // namespace engine
