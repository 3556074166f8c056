#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// What an animation curve drives on its target object.
enum class AnimProperty {
    PositionX, PositionY,          // RectTransform::AnchoredPosition
    RotationX, RotationY, RotationZ, // RectTransform::LocalRotation, degrees
    ScaleX, ScaleY,                // RectTransform::LocalScale
    Alpha,                         // CanvasGroup::Alpha, or the graphic's colour alpha without a group
    Active,                        // the object's active flag: on above 0.5
};

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
};

// One animated value. Path names the target below the animated object ("Card/Face"; empty for the
// object itself). Values between keys are interpolated linearly, or held until the next key when Step.
struct PropertyCurve {
    std::string Path;
    AnimProperty Property = AnimProperty::PositionX;
    std::vector<Keyframe> Keys; // ordered by time
    bool Step = false;

    float Evaluate(float time) const;
};

// A call of a named entry point at a moment of a clip or timeline.
struct TimedCall {
    float Time = 0.0f;
    std::string EntryPoint;
};

// Keyframed values plus calls at clip times. Shared read-only between every animator that plays it.
struct AnimationClip {
    std::string Name;
    float Length = 0.0f;
    bool Loop = false;
    std::vector<PropertyCurve> Curves;
    std::vector<TimedCall> Events;

    AnimationClip& AddCurve(std::string path, AnimProperty property, std::vector<Keyframe> keys, bool step = false);
    AnimationClip& AddEvent(float time, std::string entryPoint);
};

// Reads and writes animated properties of objects below a root.
class AnimTarget {
public:
    // The object at `path` below `root` ("" is root itself), or none.
    static GameObject* Resolve(GameObject& root, std::string_view path);
    static bool Read(GameObject& target, AnimProperty property, float& value);
    static void Write(GameObject& target, AnimProperty property, float value);
};

// Calls the timed calls whose time lies in the window (from, to], or [from, to] when `includeFrom`,
// in time order. `call` returns false to stop at once (the player was stopped or restarted).
template <class Call>
bool FireTimedCalls(const std::vector<TimedCall>& calls, float from, float to, bool includeFrom, Call call) {
    std::vector<const TimedCall*> due;
    for (const TimedCall& c : calls) {
        if ((c.Time > from || (includeFrom && c.Time == from)) && c.Time <= to) due.push_back(&c);
    }
    std::stable_sort(due.begin(), due.end(), [](const TimedCall* a, const TimedCall* b) { return a->Time < b->Time; });
    for (const TimedCall* c : due) {
        if (!call(*c)) return false;
    }
    return true;
}

} // namespace engine
