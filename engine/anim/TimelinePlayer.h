#pragma once
#include <cstdint>
#include <memory>

#include "engine/anim/EntryPoints.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {

// Plays one timeline at a time on the objects below its own. Markers call Signals by name. What happens
// at the end depends on the wrap mode: Hold keeps the last frame applied and stays playing until Stop();
// None stops by itself; Loop starts over. The player leaves animated values where they are when it
// stops. Advances in the late frame step; a disabled player pauses.
class TimelinePlayer : public Component {
public:
    enum class WrapMode { None, Hold, Loop };
    enum class PlayState { Stopped, Playing, Holding };

    EntryPoints Signals;
    Signal<> onDone;    // the end was reached (not raised by Loop)
    Signal<> onStopped; // playback ended: Stop(), or the end of a play without hold

    // Starts `timeline` from its beginning, replacing any play in progress; the first frame applies at once.
    void Play(std::shared_ptr<const Timeline> timeline, WrapMode mode = WrapMode::Hold);
    void Stop();

    bool IsPlaying() const { return _state != PlayState::Stopped; }
    bool IsHolding() const { return _state == PlayState::Holding; }
    PlayState State() const { return _state; }
    float Time() const { return _time; }
    const Timeline* Current() const { return _timeline.get(); }

    // One step of `dt` seconds; the frame calls it from OnLateTick.
    void Advance(float dt);

protected:
    void OnLateTick(float dt) override { Advance(dt); }

private:
    void Sample();
    bool FireMarkers(float from, float to, bool includeFrom);

    std::shared_ptr<const Timeline> _timeline;
    WrapMode _mode = WrapMode::Hold;
    PlayState _state = PlayState::Stopped;
    float _time = 0.0f;
    bool _fresh = false;
    uint64_t _generation = 0; // changes with every Play and Stop, so handlers can end a pass early
};

} // namespace engine
