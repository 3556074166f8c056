#pragma once
#include "engine/ui/Geometry.h"

namespace engine {

// Maps the portrait reference canvas (1080 x 1920 units, y up) onto a window of any size (pixels, y down).
// The canvas keeps its proportions: it is scaled to fit and centred, the rest of the window is letterbox.
class CanvasScaler {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    static constexpr Rect ReferenceRect() { return {0.0f, 0.0f, ReferenceWidth, ReferenceHeight}; }

    CanvasScaler(int windowWidth, int windowHeight);

    float Scale() const { return _scale; }
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    // The window rectangle (x, y = top-left corner in pixels) covering a canvas rectangle.
    Rect CanvasToWindow(const Rect& canvasRect) const;

private:
    float _windowHeight;
    float _scale;
    Vec2 _offset; // lower-left of the canvas in window pixels, measured from the window's bottom
};

} // namespace engine
