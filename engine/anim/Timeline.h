#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// A sequence of a fixed duration: property tracks on objects below the player's object, and signal
// markers that call the player's named entry points when the playhead passes them. Shared read-only.
struct Timeline {
    std::string Name;
    float Duration = 0.0f;
    std::vector<PropertyCurve> Tracks;
    std::vector<TimedCall> Markers;

    Timeline& AddTrack(std::string path, AnimProperty property, std::vector<Keyframe> keys, bool step = false);
    // A marker at `time` calling entry point `entryPoint`; a marker at Duration fires as the end is reached.
    Timeline& AddMarker(float time, std::string entryPoint);
};

} // namespace engine
