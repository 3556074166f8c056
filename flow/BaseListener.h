#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace holdem {

// A listener component: registers with its channel while it is enabled. The
// concrete listener forwards each notification to its callback slots.
// Derived classes that override OnEnable or OnDisable call these first.
template <class TEvent, class TSelf>
class BaseListener : public engine::Component {
public:
    // The channel, set in the scene data.
    TEvent* Event = nullptr;

    TEvent* RegisteredWith() const { return _registeredWith; }

protected:
    void OnEnable() override {
        if (!Event) {
            engine::Log::Warning("Listener on '" + Object().Name() + "' has no event channel");
            return;
        }
        Event->AddListener(static_cast<TSelf*>(this));
        _registeredWith = Event;
    }

    void OnDisable() override {
        // Leave the channel it joined, even if Event was changed meanwhile.
        if (_registeredWith) _registeredWith->RemoveListener(static_cast<TSelf*>(this));
        _registeredWith = nullptr;
    }

private:
    TEvent* _registeredWith = nullptr;
};

} // namespace holdem
