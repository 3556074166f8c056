/*
 * Moves a playhead along a timeline, writing the tracks' values to their targets before it calls
 * the markers passed in the same step. Handlers may call Play or Stop in the middle of a step, so
 * both change a generation number that the step compares before it goes on.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void TimelinePlayer::Play(std::shared_ptr<const Timeline> timeline, WrapMode mode) {
    ++_generation;
    if (timeline == nullptr) {
        Log::Warning("TimelinePlayer asked to play no timeline on " + Object().Name());
        _timeline.reset();
        _state = PlayState::Stopped;
        return;
    }
    _timeline = std::move(timeline);
    _mode = mode;
    _state = PlayState::Playing;
    _time = 0.0f;
    _fresh = true;
    Sample();
}

void TimelinePlayer::Stop() {
    // Stopping twice raises onStopped once.
    if (_state == PlayState::Stopped) return;
    ++_generation;
    _state = PlayState::Stopped;
    onStopped.Invoke();
}

void TimelinePlayer::Sample() {
    const float t = std::min(_time, _timeline->Duration);
    for (const PropertyCurve& track : _timeline->Tracks) {
        if (GameObject* target = AnimTarget::Resolve(Object(), track.Path)) {
            AnimTarget::Write(*target, track.Property, track.Evaluate(t));
        }
    }
}

bool TimelinePlayer::FireMarkers(float from, float to, bool includeFrom) {
    const uint64_t generation = _generation;
    // Keep the timeline alive while its handlers run, even if one of them plays another.
    const std::shared_ptr<const Timeline> timeline = _timeline;
    return FireTimedCalls(timeline->Markers, from, to, includeFrom, [&](const TimedCall& marker) {
        if (!Signals.Call(marker.EntryPoint)) {
            Log::Warning("Timeline signal " + marker.EntryPoint + " has no receiver on " + Object().Name());
        }
        // False ends the pass, since this handler has started or stopped playback.
        return _generation == generation;
    });
}

void TimelinePlayer::Advance(float dt) {
    if (_state != PlayState::Playing || _timeline == nullptr) return;
    const uint64_t generation = _generation;
    const float duration = _timeline->Duration;
    float from = _time;
    float to = _time + std::max(0.0f, dt);
    // True for the first step after Play only, so a marker at time 0 is not called again by the
    // next step.
    bool includeFrom = _fresh;
    _fresh = false;

    // A loop of zero length would never leave the inner while, so it ends like None instead.
    if (_mode == WrapMode::Loop && duration > 0.0f) {
        // Every pass over the end calls the markers again.
        while (to >= duration) {
            // With a duration of 2, a step of 3 from 1.5 plays 1.5 to 2, then 0 to 2, and leaves 0
            // to 0.5 for the code after the loop.
            _time = duration;
            Sample();
            if (!FireMarkers(from, duration, includeFrom)) return;
            to -= duration;
            from = 0.0f;
            includeFrom = true;
        }
        _time = to;
        Sample();
        FireMarkers(from, to, includeFrom);
        return;
    }

    _time = std::min(to, duration);
    Sample();
    if (!FireMarkers(from, _time, includeFrom)) return;
    if (_time < duration) return;

    if (_mode == WrapMode::Hold) {
        _state = PlayState::Holding;
        onDone.Invoke();
        return;
    }
    // Set before the signals, so that an onDone handler can start another play; the generation
    // then differs and onStopped is not raised for the old one.
    _state = PlayState::Stopped;
    onDone.Invoke();
    if (_generation == generation) onStopped.Invoke();
}

} // namespace engine
