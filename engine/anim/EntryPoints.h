#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Signal.h"

namespace engine {

class Component;

// Named public operations that animation data calls: clip events of an animator, signal markers of a
// timeline. The scene binds each name to its handlers; a handler bound to a component is skipped once
// that component is gone, so data never calls into a dead object.
class EntryPoints {
public:
    // Bound by the scene builder; counted by the name's BoundCount().
    void Bind(const std::string& name, Component* owner, std::function<void()> fn) {
        _points[name].Bind(owner, std::move(fn));
    }
    // The signal behind a name, for run-time listeners; created on first use.
    Signal<>& operator[](const std::string& name) { return _points[name]; }
    bool Has(const std::string& name) const { return _points.contains(name); }

    // Calls the handlers of `name`; false when the name was never bound.
    bool Call(const std::string& name) {
        auto it = _points.find(name);
        if (it == _points.end()) return false;
        it->second.Invoke();
        return true;
    }

private:
    std::map<std::string, Signal<>> _points; // a map: handlers may add names while one is being called
};

} // namespace engine
