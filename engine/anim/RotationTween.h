#pragma once
#include "engine/anim/Tween.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Component;
class RectTransform;

// Rotation tweens that turn each axis the short way round (350 to 10 degrees passes through 0, not
// back through 180), eased like every other tween. They end exactly on the angles asked for.
class RotationTween {
public:
    // The signed turn in (-180, 180] that takes `from` to `to` the short way.
    static float ShortestDelta(float fromDegrees, float toDegrees);
    // The rotation `progress` of the way (0..1, already eased) from `from` to `to` the short way.
    static Vec3 Interpolate(Vec3 from, Vec3 to, float progress);

    // Tweens the local (or world) rotation of `target`. The tween belongs to `owner` (by default the
    // target itself) and dies with its disable or destroy.
    static TweenHandle Local(RectTransform& target, Vec3 to, float seconds);
    static TweenHandle Local(Component* owner, RectTransform& target, Vec3 to, float seconds);
    static TweenHandle World(RectTransform& target, Vec3 to, float seconds);
    static TweenHandle World(Component* owner, RectTransform& target, Vec3 to, float seconds);
};

} // namespace engine
