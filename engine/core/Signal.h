#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

// Returned by Signal::AddListener; 0 is never issued.
struct ListenerToken {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(ListenerToken, ListenerToken) = default;
};

// A configurable callback slot. Handlers bound by scene builders (Bind) run
// first, in the order bound; listeners added at run time run after them.
// An invoke works on the handlers present when it began: a handler added
// during it waits for the next invoke, one removed during it is not called.
// A handler bound to a component is skipped once that component is destroyed
// (or its destruction was asked for).
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    // A copy has its own handlers: removing one from either leaves the other.
    Signal(const Signal& other) : _nextId(other._nextId) {
        for (const auto& s : other._slots) _slots.push_back(std::make_shared<Slot>(*s));
    }
    Signal& operator=(const Signal& other) {
        if (this != &other) *this = Signal(other);
        return *this;
    }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    void Bind(Component* owner, Handler fn) {
        Prune();
        auto slot = std::make_shared<Slot>();
        slot->Bound = true;
        slot->HasOwner = owner != nullptr;
        if (owner) {
            slot->Owner = owner;
            slot->Life = owner->LifeToken();
        }
        slot->Fn = std::move(fn);
        auto pos = std::find_if(_slots.begin(), _slots.end(), [](const auto& s) { return !s->Bound; });
        _slots.insert(pos, std::move(slot));
    }

    ListenerToken AddListener(Handler fn) {
        Prune();
        auto slot = std::make_shared<Slot>();
        slot->Id = ++_nextId;
        slot->Fn = std::move(fn);
        _slots.push_back(std::move(slot));
        return ListenerToken{_nextId};
    }

    void RemoveListener(ListenerToken token) {
        if (!token) return;
        for (auto it = _slots.begin(); it != _slots.end(); ++it)
            if (!(*it)->Bound && (*it)->Id == token.Id) {
                (*it)->Removed = true;
                _slots.erase(it);
                return;
            }
    }

    void RemoveAllListeners() {
        std::erase_if(_slots, [](const auto& s) {
            if (s->Bound) return false;
            s->Removed = true;
            return true;
        });
    }

    void Invoke(Args... args) {
        Prune();
        // Objects destroyed by the handlers go when the invoke is over.
        std::optional<Runtime::DispatchScope> scope;
        if (Runtime* rt = Runtime::Current()) scope.emplace(*rt);
        // Work on a copy: handlers may change this signal while it runs.
        const auto snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (slot->Removed) continue;
            if (slot->HasOwner && (slot->Life.expired() || slot->Owner->IsDestroyed())) continue;
            slot->Fn(args...);
        }
    }

    // Bound handlers whose owner is still alive: "configured in the scene".
    int BoundCount() const {
        return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const auto& s) {
            return s->Bound && !(s->HasOwner && (s->Life.expired() || s->Owner->IsDestroyed()));
        }));
    }
    int ListenerCount() const {
        return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const auto& s) { return !s->Bound; }));
    }

private:
    struct Slot {
        uint64_t Id = 0;
        bool Bound = false;
        bool HasOwner = false;
        bool Removed = false;
        Component* Owner = nullptr;
        std::weak_ptr<const void> Life;
        Handler Fn;
    };
    // Drops handlers of destroyed owners so kept objects rebound by every scene
    // load do not pile up dead slots.
    void Prune() {
        std::erase_if(_slots, [](const auto& s) { return s->HasOwner && s->Life.expired(); });
    }

    std::vector<std::shared_ptr<Slot>> _slots;
    uint64_t _nextId = 0;
};

} // namespace engine
