/*
 * Derives one scale and one offset from the window size, then uses them to convert points both
 * ways, flipping y each time.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace engine {

CanvasScaler::CanvasScaler(int windowWidth, int windowHeight)
    : _windowHeight(static_cast<float>(std::max(windowHeight, 1))) {
    // Sides of at least 1 keep the scale above zero, since WindowToCanvas divides by it.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    // The smaller factor lets both sides fit: a 1080 x 1080 window gives min(1, 0.5625), leaving
    // 236.25 pixels free left and right.
    _scale = std::min(w / ReferenceWidth, _windowHeight / ReferenceHeight);
    _offset = {(w - ReferenceWidth * _scale) * 0.5f, (_windowHeight - ReferenceHeight * _scale) * 0.5f};
}

Vec2 CanvasScaler::CanvasToWindow(Vec2 p) const {
    return {_offset.x + p.x * _scale, _windowHeight - (_offset.y + p.y * _scale)};
}

Vec2 CanvasScaler::WindowToCanvas(Vec2 p) const {
    return {(p.x - _offset.x) / _scale, (_windowHeight - p.y - _offset.y) / _scale};
}

Rect CanvasScaler::CanvasToWindow(const Rect& r) const {
    // With y flipped, the canvas rectangle's upper edge becomes the window rectangle's y.
    const Vec2 topLeft = CanvasToWindow(Vec2{r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * _scale, r.height * _scale};
}

} // namespace engine
