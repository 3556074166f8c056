#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace holdem {

// A listener component: registers with its channel while it is enabled. The
// concrete listener forwards each notification to its callback slots.
// Joining and leaving the channel cannot be skipped by a subclass: OnEnable and
// OnDisable are final. A subclass that needs those moments overrides
// OnListenerEnable (called after joining) or OnListenerDisable (called before
// leaving).
template <class TEvent, class TSelf>
class BaseListener : public engine::Component {
public:
    // The channel, set in the scene data.
    TEvent* Event = nullptr;

    TEvent* RegisteredWith() const { return _registeredWith; }

protected:
    void OnEnable() final {
        if (!Event) {
            engine::Log::Warning("Listener on '" + Object().Name() + "' has no event channel");
        } else {
            Event->AddListener(static_cast<TSelf*>(this));
            _registeredWith = Event;
        }
        OnListenerEnable();
    }

    void OnDisable() final {
        OnListenerDisable();
        // Leave the channel it joined, even if Event was changed meanwhile.
        if (_registeredWith) _registeredWith->RemoveListener(static_cast<TSelf*>(this));
        _registeredWith = nullptr;
    }

    virtual void OnListenerEnable() {}
    virtual void OnListenerDisable() {}

private:
    TEvent* _registeredWith = nullptr;
};

} // namespace holdem
