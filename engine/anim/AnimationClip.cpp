/*
 * Turns stored keyframes into values and moves those values between curves and live objects.
 * AddCurve and AddEvent fill a clip and return it, so calls can be chained. Playing a clip takes
 * three steps for each curve: Resolve finds the object by path, Evaluate computes the value at a
 * clip time, and Write puts it on the object. Read goes the other way, fetching the current value
 * so that a blend can start from it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Times before the first key or after the last hold that key's value, and a curve without keys
// gives 0. With keys (0 s, 0) and (2 s, 10), time 0.5 gives f = 0.25 and so 2.5, or 0 when Step is
// set.
float PropertyCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0.0f;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The early returns leave a time strictly between the first and last key, so a later key
    // exists and has one before it. The search needs Keys ordered by time.
    const auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (Step || b.Time <= a.Time) return a.Value;
    const float f = (time - a.Time) / (b.Time - a.Time);
    return a.Value + (b.Value - a.Value) * f;
}

// Keys may come in any order; the stable sort keeps keys of equal time as given. Length only grows
// here, to the latest key of the curves added, while AddEvent leaves it alone.
AnimationClip& AnimationClip::AddCurve(std::string path, AnimProperty property, std::vector<Keyframe> keys, bool step) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    if (!keys.empty()) Length = std::max(Length, keys.back().Time);
    Curves.push_back(PropertyCurve{std::move(path), property, std::move(keys), step});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string entryPoint) {
    Events.push_back(TimedCall{time, std::move(entryPoint)});
    return *this;
}

// Walks one path segment per round among direct children; the first child with a matching name
// wins. A segment without a match ends the walk with null.
GameObject* AnimTarget::Resolve(GameObject& root, std::string_view path) {
    GameObject* current = &root;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* found = nullptr;
        for (const auto& child : current->Children()) {
            if (child->Name() == name) {
                found = child.get();
                break;
            }
        }
        current = found;
    }
    return current;
}

// Returns false and leaves `value` untouched when the target lacks the component that holds the
// property.
bool AnimTarget::Read(GameObject& target, AnimProperty property, float& value) {
    if (property == AnimProperty::Active) {
        value = target.ActiveSelf() ? 1.0f : 0.0f;
        return true;
    }
    if (property == AnimProperty::Alpha) {
        if (auto* group = target.GetComponent<CanvasGroup>()) {
            value = group->Alpha;
            return true;
        }
        if (auto* graphic = target.GetComponent<Graphic>()) {
            value = graphic->GetColor().a;
            return true;
        }
        return false;
    }
    auto* rt = target.GetComponent<RectTransform>();
    if (rt == nullptr) return false;
    switch (property) {
    case AnimProperty::PositionX: value = rt->AnchoredPosition.x; break;
    case AnimProperty::PositionY: value = rt->AnchoredPosition.y; break;
    case AnimProperty::RotationX: value = rt->LocalRotation.x; break;
    case AnimProperty::RotationY: value = rt->LocalRotation.y; break;
    case AnimProperty::RotationZ: value = rt->LocalRotation.z; break;
    case AnimProperty::ScaleX: value = rt->LocalScale.x; break;
    case AnimProperty::ScaleY: value = rt->LocalScale.y; break;
    default: return false;
    }
    return true;
}

// Looks for components in the same order as Read, so a value read and later written lands in the
// same place. A target without the needed component is skipped silently.
void AnimTarget::Write(GameObject& target, AnimProperty property, float value) {
    if (property == AnimProperty::Active) {
        const bool active = value > 0.5f;
        // Sampling writes repeatedly, so SetActive is called only on a real change.
        if (target.ActiveSelf() != active) target.SetActive(active);
        return;
    }
    if (property == AnimProperty::Alpha) {
        if (auto* group = target.GetComponent<CanvasGroup>()) {
            group->Alpha = value;
        } else if (auto* graphic = target.GetComponent<Graphic>()) {
            Color c = graphic->GetColor();
            c.a = value;
            graphic->SetColor(c);
        }
        return;
    }
    auto* rt = target.GetComponent<RectTransform>();
    if (rt == nullptr) return;
    switch (property) {
    case AnimProperty::PositionX: rt->AnchoredPosition.x = value; break;
    case AnimProperty::PositionY: rt->AnchoredPosition.y = value; break;
    case AnimProperty::RotationX: rt->LocalRotation.x = value; break;
    case AnimProperty::RotationY: rt->LocalRotation.y = value; break;
    case AnimProperty::RotationZ: rt->LocalRotation.z = value; break;
    case AnimProperty::ScaleX: rt->LocalScale.x = value; break;
    case AnimProperty::ScaleY: rt->LocalScale.y = value; break;
    default: break;
    }
}

} // namespace engine
