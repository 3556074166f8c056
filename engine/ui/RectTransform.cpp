/*
 * Derives every rectangle on demand from the anchor fields, so nothing is cached and a change to a
 * parent shows in the next query. Layout does the arithmetic for one level, and LocalRect feeds it
 * the parent's size or the reference canvas. ToWorld then climbs parent by parent to reach canvas
 * coordinates.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

Rect RectTransform::Layout(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                           Vec2 sizeDelta) {
    // Example: in a 200 x 100 parent at the origin, with anchors and pivot at 0.5, position (10,
    // 0) and size delta (100, 50), the anchor area is the point (100, 50), the pivot lands on
    // (110, 50) and the lower-left corner on (60, 25).
    const Vec2 areaMin = parent.Min() + parent.Size() * anchorMin;
    const Vec2 areaMax = parent.Min() + parent.Size() * anchorMax;
    const Vec2 size = (areaMax - areaMin) + sizeDelta;
    const Vec2 pivotAt = areaMin + (areaMax - areaMin) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::Stretch() {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    AnchoredPosition = {};
    SizeDelta = {};
}

RectTransform* RectTransform::ParentRect() const {
    // Objects without a rectangle are skipped, so plain grouping objects do not affect layout.
    for (GameObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    if (RectTransform* parent = ParentRect()) {
        const Vec2 size = parent->Size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    return CanvasScaler::ReferenceRect();
}

Rect RectTransform::LocalRect() const {
    return Layout(ParentLocalRect(), AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta);
}

namespace {
Vec2 AreaMin(const Rect& parent, Vec2 anchor) { return parent.Min() + parent.Size() * anchor; }
} // namespace

Vec2 RectTransform::OffsetMin() const {
    const Rect parent = ParentLocalRect();
    return LocalRect().Min() - AreaMin(parent, AnchorMin);
}

Vec2 RectTransform::OffsetMax() const {
    const Rect parent = ParentLocalRect();
    return LocalRect().Max() - AreaMin(parent, AnchorMax);
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // The pivot must shift by the share of the change lying above it, or the upper-right corner
    // would move too. With pivot 0.5 and a change of 10, the size drops by 10 and the position
    // rises by 5.
    const Vec2 change = value - OffsetMin();
    SizeDelta = SizeDelta - change;
    AnchoredPosition = AnchoredPosition + change * (Vec2{1.0f, 1.0f} - Pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - OffsetMax();
    SizeDelta = SizeDelta + change;
    AnchoredPosition = AnchoredPosition + change * Pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentLocalRect();
    if (axis == 0) {
        // The anchor area already supplies part of the size: to be 300 wide across a full 400-wide
        // parent, SizeDelta.x becomes -100.
        SizeDelta.x = size - parent.width * (AnchorMax.x - AnchorMin.x);
    } else {
        SizeDelta.y = size - parent.height * (AnchorMax.y - AnchorMin.y);
    }
}

Vec2 RectTransform::ToWorld(Vec2 local) const {
    const Rect r = LocalRect();
    const Vec2 pivot = r.Size() * Pivot;
    // Only this element's scale is applied here; the recursion adds each parent's about that
    // parent's own pivot.
    const Vec2 inParent = r.Min() + pivot + (local - pivot) * Vec2{LocalScale.x, LocalScale.y};
    if (RectTransform* parent = ParentRect()) return parent->ToWorld(inParent);
    return inParent;
}

Rect RectTransform::WorldRect() const {
    const Vec2 a = ToWorld({0.0f, 0.0f});
    const Vec2 b = ToWorld(Size());
    // A negative scale swaps the corners, so they are sorted again.
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vec3 RectTransform::WorldRotation() const {
    Vec3 total = LocalRotation;
    // Angles are summed component by component, which is why SetWorldRotation can subtract the
    // parent's total.
    for (RectTransform* p = ParentRect(); p != nullptr; p = p->ParentRect()) total = total + p->LocalRotation;
    return total;
}

void RectTransform::SetWorldRotation(Vec3 euler) {
    const RectTransform* parent = ParentRect();
    LocalRotation = parent != nullptr ? euler - parent->WorldRotation() : euler;
}

} // namespace engine
