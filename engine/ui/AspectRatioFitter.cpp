/*
 * Computes a rectangle's size from the ratio and writes it to the RectTransform on the same
 * object. Both setters and OnEnable end in Apply, which works from the sizes found at that moment
 * and does nothing without a RectTransform or in mode None.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    _mode = mode;
    Apply();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (!std::isfinite(ratio) || ratio <= 0.0f) {
        Log::Warning("Aspect ratio must be a positive number, not " + std::to_string(ratio));
        return;
    }
    _ratio = ratio;
    Apply();
}

void AspectRatioFitter::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr || _mode == AspectMode::None) return;
    switch (_mode) {
    case AspectMode::WidthControlsHeight:
        // Axis 1 is the height, axis 0 the width: at ratio 2, a width of 300 gives a height of
        // 150.
        rt->SetSizeWithCurrentAnchors(1, rt->Size().x / _ratio);
        break;
    case AspectMode::HeightControlsWidth:
        rt->SetSizeWithCurrentAnchors(0, rt->Size().y * _ratio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const Vec2 parent = rt->ParentLocalRect().Size();
        // A parent without area has no proportions to compare, and a zero height would be a
        // divisor below.
        if (parent.x <= 0.0f || parent.y <= 0.0f) return;
        // With a 200 x 100 parent and ratio 1, the parent is wider: fitting matches the height and
        // gives 100 x 100, enveloping matches the width and gives 200 x 200.
        const bool parentWider = parent.x / parent.y > _ratio;
        // Fitting matches the tighter side of the parent, enveloping the looser one.
        const bool matchHeight = (_mode == AspectMode::FitInParent) == parentWider;
        const Vec2 size = matchHeight ? Vec2{parent.y * _ratio, parent.y} : Vec2{parent.x, parent.x / _ratio};
        rt->Stretch();
        rt->SizeDelta = size - parent;
        break;
    }
    case AspectMode::None:
        break;
    }
}

} // namespace engine
