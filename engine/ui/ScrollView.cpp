/*
 * Scrolls by moving Content's anchored position, which is the only scroll state kept. Unscrolled
 * is (0, 0); x runs down to minus the hidden width and y up to the hidden height. Normalized
 * positions are computed from it, and listeners hear only of actual movement.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollView::ViewportRect() const {
    return Viewport != nullptr ? Viewport : GetComponent<RectTransform>();
}

Vec2 ScrollView::HiddenExtent() const {
    const RectTransform* viewport = ViewportRect();
    if (Content == nullptr || viewport == nullptr) return {};
    const Vec2 content = Content->Size();
    const Vec2 view = viewport->Size();
    // Never negative, which also keeps the clamp bounds in ScrollBy in order when the content
    // fits.
    return {std::max(0.0f, content.x - view.x), std::max(0.0f, content.y - view.y)};
}

Vec2 ScrollView::NormalizedPosition() const {
    if (Content == nullptr) return {0.0f, 1.0f};
    const Vec2 hidden = HiddenExtent();
    const float x = hidden.x > 0.0f ? std::clamp(-Content->AnchoredPosition.x / hidden.x, 0.0f, 1.0f) : 0.0f;
    // Inverted because y grows as the content moves up: 100 of 400 hidden units scrolled gives
    // 0.75. Content that fits reports 1 without dividing by zero.
    const float y = hidden.y > 0.0f ? std::clamp(1.0f - Content->AnchoredPosition.y / hidden.y, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (Content == nullptr) return;
    const Vec2 hidden = HiddenExtent();
    const Vec2 before = Content->AnchoredPosition;
    if (Horizontal) Content->AnchoredPosition.x = -std::clamp(position.x, 0.0f, 1.0f) * hidden.x;
    if (Vertical) Content->AnchoredPosition.y = (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * hidden.y;
    if (!(Content->AnchoredPosition == before)) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    // Passes the current x back in, so only the vertical place changes.
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollView::ScrollBy(Vec2 delta) {
    if (Content == nullptr) return;
    const Vec2 hidden = HiddenExtent();
    const Vec2 before = Content->AnchoredPosition;
    if (Horizontal) Content->AnchoredPosition.x = std::clamp(before.x + delta.x, -hidden.x, 0.0f);
    if (Vertical) Content->AnchoredPosition.y = std::clamp(before.y + delta.y, 0.0f, hidden.y);
    if (!(Content->AnchoredPosition == before)) onValueChanged.Invoke(NormalizedPosition());
}

} // namespace engine
