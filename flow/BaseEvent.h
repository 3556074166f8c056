#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace holdem {

// An event channel: a shared asset that keeps the listeners currently enabled,
// in registration order, and notifies them from the last registered to the
// first. During a notification a listener may unregister itself or others,
// register new ones or raise again:
//   - a listener registered during the pass is not notified in it;
//   - a listener unregistered during the pass, before its turn, is skipped;
//   - every other listener present when the pass began is notified once.
// The channel holds plain pointers only while the listeners are enabled.
template <class TListener>
class BaseEvent {
public:
    BaseEvent() = default;
    virtual ~BaseEvent() = default;
    BaseEvent(const BaseEvent&) = delete;
    BaseEvent& operator=(const BaseEvent&) = delete;

    void AddListener(TListener* listener) {
        if (!listener || Contains(listener)) return;
        observers.push_back(listener);
        _serials.push_back(++_nextSerial);
    }

    void RemoveListener(TListener* listener) {
        for (size_t i = 0; i < observers.size(); ++i)
            if (observers[i] == listener) {
                observers.erase(observers.begin() + static_cast<std::ptrdiff_t>(i));
                _serials.erase(_serials.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    bool Contains(const TListener* listener) const {
        return std::find(observers.begin(), observers.end(), listener) != observers.end();
    }
    int ListenerCount() const { return static_cast<int>(observers.size()); }
    const std::vector<TListener*>& Observers() const { return observers; }

    // Calls notify(listener) for each listener by the rule above. A raise that
    // needs a value read afresh at each listener's turn reads it inside notify.
    template <class F>
    void Notify(F&& notify) {
        // Remember who was registered, and under which registration, so a
        // listener that unregisters an earlier one neither skips a neighbour
        // nor hears the same notification twice.
        // Objects destroyed by the listeners go when the raise is over.
        std::optional<engine::Runtime::DispatchScope> scope;
        if (engine::Runtime* rt = engine::Runtime::Current()) scope.emplace(*rt);
        std::vector<std::pair<TListener*, uint64_t>> pass;
        pass.reserve(observers.size());
        for (size_t i = 0; i < observers.size(); ++i) pass.emplace_back(observers[i], _serials[i]);
        for (size_t i = pass.size(); i-- > 0;) {
            if (!StillRegistered(pass[i].first, pass[i].second)) continue;
            // One whose destruction was asked for hears nothing more, though it
            // leaves the list only when its OnDisable runs.
            if constexpr (requires(const TListener& l) { l.IsDestroyed(); })
                if (pass[i].first->IsDestroyed()) continue;
            notify(*pass[i].first);
        }
    }

protected:
    std::vector<TListener*> observers;

private:
    bool StillRegistered(const TListener* listener, uint64_t serial) const {
        for (size_t i = 0; i < observers.size(); ++i)
            if (observers[i] == listener) return _serials[i] == serial;
        return false;
    }

    std::vector<uint64_t> _serials; // registration number of each observer
    uint64_t _nextSerial = 0;
};

} // namespace holdem
