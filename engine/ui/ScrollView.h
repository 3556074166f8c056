#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/Geometry.h"

namespace engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport. The content is expected to be anchored and pivoted at
// its top-left corner, as lists growing downwards are. Normalized position 1 shows the top (vertical)
// or the left edge (horizontal) of the content, 0 its bottom or right edge.
class ScrollView : public Component {
public:
    RectTransform* Content = nullptr;
    RectTransform* Viewport = nullptr; // unset: the scroll view's own rectangle
    bool Horizontal = false;
    bool Vertical = true;
    float ScrollSensitivity = 40.0f; // canvas units per wheel step

    Signal<Vec2> onValueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // How far the content reaches beyond the viewport on each axis (0 when it fits).
    Vec2 HiddenExtent() const;
    // Moves the content by a drag of `delta` canvas units (positive y drags the content up).
    void ScrollBy(Vec2 delta);
    // A mouse wheel: positive steps scroll towards the top.
    void Wheel(float steps) { ScrollBy({0.0f, -steps * ScrollSensitivity}); }

private:
    RectTransform* ViewportRect() const;
};

} // namespace engine
