#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The runtime's timed steps. A step counts frame time from the frame after it
// was added, so a step of 0.25 s added in frame N runs in frame N + 15 at 60 fps
// whether it was added by an update, a hook or another step.
class TimerQueue {
public:
    TimerId Add(Component* owner, double seconds, std::function<void()> fn, uint64_t frame);
    void Cancel(TimerId id);
    void CancelOwner(const Component* owner);
    // Runs the steps that are due, in the order they were added.
    void Advance(double dt, uint64_t frame);
    int Count() const;
    void Clear() { _timers.clear(); }

private:
    struct Timer {
        TimerId Id;
        const Component* Owner;
        double Remaining;
        uint64_t AddedFrame;
        std::function<void()> Fn; // empty once run or cancelled
    };
    std::vector<Timer> _timers;
    TimerId _nextId = 0;
};

} // namespace engine
