#include "engine/core/TimerQueue.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Frame steps are floats; a 0.25 s wait of 15 frames at 1/60 must not miss
// its frame by a rounding error.
constexpr double kDueTolerance = 1e-6;
} // namespace

TimerId TimerQueue::Add(Component* owner, double seconds, std::function<void()> fn, uint64_t frame) {
    if (!(seconds > 0)) seconds = 0; // negative or NaN: next frame
    _timers.push_back({++_nextId, owner, seconds, frame, std::move(fn)});
    return _nextId;
}

void TimerQueue::Cancel(TimerId id) {
    for (auto& t : _timers)
        if (t.Id == id) t.Fn = nullptr;
}

void TimerQueue::CancelOwner(const Component* owner) {
    for (auto& t : _timers)
        if (t.Owner == owner) t.Fn = nullptr;
}

void TimerQueue::Advance(double dt, uint64_t frame) {
    // Steps added while this runs are appended and, being of this frame, wait.
    for (size_t i = 0; i < _timers.size(); ++i) {
        if (!_timers[i].Fn || _timers[i].AddedFrame == frame) continue;
        _timers[i].Remaining -= dt;
        if (_timers[i].Remaining > kDueTolerance) continue;
        auto fn = std::move(_timers[i].Fn);
        _timers[i].Fn = nullptr;
        fn();
    }
    std::erase_if(_timers, [](const Timer& t) { return !t.Fn; });
}

int TimerQueue::Count() const {
    return static_cast<int>(std::count_if(_timers.begin(), _timers.end(), [](const Timer& t) { return bool(t.Fn); }));
}

} // namespace engine
