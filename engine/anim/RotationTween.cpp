/*
 * Turns a rotation into one float tween that runs from 0 to 1 and, at every step, places all three
 * axes along their short way between a start and an end rotation. The public Local and World calls
 * differ only in the owner and in which rotation they read and write.
 */
#include "engine/anim/RotationTween.h"

#include <cmath>
#include <memory>

#include "engine/ui/RectTransform.h"

namespace engine {

float RotationTween::ShortestDelta(float fromDegrees, float toDegrees) {
    // fmod keeps the sign of the difference: 350 to 10 gives -340 and is raised to 20, while 10 to
    // 350 gives 340 and is lowered to -20.
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vec3 RotationTween::Interpolate(Vec3 from, Vec3 to, float progress) {
    // Going by the delta, 350 to 10 would end at 370, so the end returns `to` itself.
    if (progress >= 1.0f) return to;
    const Vec3 delta{ShortestDelta(from.x, to.x), ShortestDelta(from.y, to.y), ShortestDelta(from.z, to.z)};
    return from + delta * progress;
}

namespace {
TweenHandle Rotate(Component* owner, RectTransform& target, Vec3 to, float seconds, bool world) {
    // Read at the call, not when the tween first advances.
    const Vec3 from = world ? target.WorldRotation() : target.LocalRotation;
    // The eased value is the progress 0..1; the angles follow it along the short way.
    auto progress = std::make_shared<float>(0.0f);
    // A raw pointer: with a separate owner, the target must outlive the tween.
    RectTransform* rt = &target;
    return Tweens::Float(
        owner, [progress] { return *progress; },
        [progress, rt, from, to, world](float p) {
            *progress = p;
            const Vec3 r = RotationTween::Interpolate(from, to, p);
            if (world) {
                rt->SetWorldRotation(r);
            } else {
                rt->LocalRotation = r;
            }
        },
        1.0f, seconds);
}
} // namespace

TweenHandle RotationTween::Local(RectTransform& target, Vec3 to, float seconds) {
    return Rotate(&target, target, to, seconds, false);
}

TweenHandle RotationTween::Local(Component* owner, RectTransform& target, Vec3 to, float seconds) {
    return Rotate(owner, target, to, seconds, false);
}

TweenHandle RotationTween::World(RectTransform& target, Vec3 to, float seconds) {
    return Rotate(&target, target, to, seconds, true);
}

TweenHandle RotationTween::World(Component* owner, RectTransform& target, Vec3 to, float seconds) {
    return Rotate(owner, target, to, seconds, true);
}

} // namespace engine
