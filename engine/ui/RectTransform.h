#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

// The layout rectangle of a UI element. Anchors are fractions of the parent rectangle; the element's own
// rectangle is the anchor area grown by SizeDelta and moved by AnchoredPosition (measured from the
// pivot's place in the anchor area). Elements without a rectangle above them lay out against the
// reference canvas. Scale applies about the pivot and carries down to the children; rotation is kept
// for drawing (card flips) and does not change the layout rectangle.
class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{};
    Vec2 SizeDelta{100.0f, 100.0f};
    Vec3 LocalRotation{};        // Euler degrees
    Vec3 LocalScale{1.0f, 1.0f, 1.0f};

    // Pure layout: the rectangle of an element inside a parent rectangle.
    static Rect Layout(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                       Vec2 sizeDelta);

    void SetAnchors(Vec2 min, Vec2 max) { AnchorMin = min; AnchorMax = max; }
    // Anchors to the parent's corners with no offsets: the element fills its parent.
    void Stretch();

    // Offsets of the lower-left and upper-right corners from their anchors. Setting one keeps the other.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // The element's rectangle in its parent's space (origin at the parent's lower-left corner).
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    // Makes the element this wide (axis 0) or tall (axis 1) under its current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle on the reference canvas, with the scales of this element and its parents applied.
    Rect WorldRect() const;
    // A point given in this element's rectangle (origin at its lower-left corner) on the canvas.
    Vec2 ToWorld(Vec2 local) const;

    Vec3 WorldRotation() const;
    void SetWorldRotation(Vec3 euler);

    // The nearest rectangle above this one, or none when it lays out against the canvas.
    RectTransform* ParentRect() const;
    Rect ParentLocalRect() const;
};

} // namespace engine
