#pragma once
#include <functional>
#include <vector>

#include "engine/art/Pixmap.h"

namespace engine::art {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// A pixel-space box (x, y = top-left corner).
struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float Cx() const { return x + w * 0.5f; }
    float Cy() const { return y + h * 0.5f; }
};

// Signed distance in pixels from a point to a shape's edge: negative inside.
using Shape = std::function<float(Point)>;
// The colour of a fill at a point, for gradients and textures.
using Paint = std::function<Rgba(Point)>;

// A small antialiased vector rasterizer: shapes are distance functions, and each pixel is covered by
// how far its centre lies inside the edge, so every edge gets a one-pixel soft ramp at any size.
class Raster {
public:
    static void Fill(Pixmap& image, const Box& bounds, const Shape& shape, const Rgba& color);
    static void Fill(Pixmap& image, const Box& bounds, const Shape& shape, const Paint& paint);
    // A text mask placed with its top-left corner at (x, y), scaled by `scale`, tinted `color`; turned by
    // 180 degrees about its own centre when `turned`.
    static void DrawMask(Pixmap& image, const AlphaMask& mask, float x, float y, float scale, const Rgba& color,
                         bool turned = false);

    // Distance functions, in pixels.
    static Shape Circle(Point c, float r);
    static Shape RoundRect(const Box& box, float radius);
    static Shape Polygon(std::vector<Point> points);
    static Shape Capsule(Point a, Point b, float r);
    // The band of width `width` centred on the edge of `shape`.
    static Shape Outline(Shape shape, float width);
    static Shape Union(std::vector<Shape> shapes);
    static Shape Subtract(Shape from, Shape cut);
    // Suits 0 spades, 1 hearts, 2 clubs, 3 diamonds, in a box `size` tall centred on `c`; `turned` stands
    // them on their heads, as the lower pips of a card.
    static Shape Suit(int suit, Point c, float size, bool turned = false);
};

} // namespace engine::art
