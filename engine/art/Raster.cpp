/*
 * Draws antialiased shapes described by signed distance functions: negative inside, zero on the
 * edge, positive outside, measured in pixels. The factories return closures that own their
 * parameters, and the combining ones wrap other shapes, so nothing is drawn until Fill samples the
 * result at tile and pixel centres. Fill turns distance into coverage and hands it to
 * Pixmap::Blend. DrawMask takes a separate path, sampling a stored coverage mask instead of a
 * shape.
 */
#include "engine/art/Raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::art {

namespace {

float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge that a horizontal ray from p crosses, so the winding order of the points does not
// matter. At least one point is required, because v[0] is read first.
float PolygonDistance(const std::vector<Point>& v, Point p) {
    float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Point e = Sub(v[j], v[i]);
        const Point w = Sub(p, v[i]);
        // Clamping t keeps the nearest point on the edge itself, not on its endless line. The
        // 1e-12 floor avoids dividing by zero when two neighbouring points coincide.
        const float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
        const Point b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The point where a line from `p` touches the circle (c, r), on the side given by `side` (+1 or -1).
Point Tangent(Point p, Point c, float r, float side) {
    const Point d = Sub(c, p);
    const float len = std::sqrt(Dot(d, d));
    // The radius, the tangent and the line to the centre form a right triangle, so sin(a) is r /
    // len. If p lies inside the circle, the clamp gives a right angle, t becomes 0 and p itself is
    // returned.
    const float a = std::asin(std::clamp(r / len, -1.0f, 1.0f));
    const float base = std::atan2(d.y, d.x) + side * a;
    const float t = std::sqrt(std::max(len * len - r * r, 0.0f));
    return {p.x + std::cos(base) * t, p.y + std::sin(base) * t};
}

// Suit outlines in a unit box (height 1, centred on the origin, y down).
float UnitHeart(Point p) {
    static constexpr float r = 0.27f;
    static constexpr Point l{-0.235f, -0.2f}, rc{0.235f, -0.2f}, tip{0.0f, 0.5f};
    // The outer tangents from the tip to each lobe: the leftmost of the two for the left lobe.
    static const std::vector<Point> body = [] {
        auto outer = [](Point c, bool left) {
            const Point a = Tangent(tip, c, r, 1.0f), b = Tangent(tip, c, r, -1.0f);
            return (a.x < b.x) == left ? a : b;
        };
        // The polygon fills the space between the lobes and the tip. Its notch point (0, -0.12) is
        // inside both lobes, about 0.248 from each centre against a radius of 0.27, so no gap
        // opens there.
        return std::vector<Point>{tip, outer(rc, false), rc, {0.0f, -0.12f}, l, outer(l, true)};
    }();
    const float dl = std::sqrt(Dot(Sub(p, l), Sub(p, l))) - r;
    const float dr = std::sqrt(Dot(Sub(p, rc), Sub(p, rc))) - r;
    return std::min({dl, dr, PolygonDistance(body, p)});
}

float UnitSpade(Point p) {
    // A heart on its head for the blade, over a flared stem.
    const Point q{p.x / 0.92f, -(p.y + 0.08f) / 0.92f};
    // Shrinking the coordinates by 0.92 shrinks the distances too, so the result is scaled back.
    // The heart's tip at y = 0.5 lands at -0.5 * 0.92 - 0.08 = -0.54.
    const float blade = UnitHeart(q) * 0.92f;
    static const std::vector<Point> stem{{0.0f, 0.05f}, {0.06f, 0.3f}, {0.2f, 0.5f}, {-0.2f, 0.5f}, {-0.06f, 0.3f}};
    return std::min(blade, PolygonDistance(stem, p));
}

float UnitClub(Point p) {
    const float r = 0.215f;
    const Point cs[3] = {{0.0f, -0.27f}, {-0.25f, 0.06f}, {0.25f, 0.06f}};
    float d = 1e9f;
    for (const Point& c : cs) d = std::min(d, std::sqrt(Dot(Sub(p, c), Sub(p, c))) - r);
    // The three lobes leave the middle open: the origin is 0.27 from the top centre, beyond its
    // radius of 0.215. This small disc closes the hole.
    d = std::min(d, std::sqrt(Dot(p, p)) - 0.13f);
    static const std::vector<Point> stem{{0.0f, -0.02f}, {0.06f, 0.3f}, {0.2f, 0.5f}, {-0.2f, 0.5f}, {-0.06f, 0.3f}};
    return std::min(d, PolygonDistance(stem, p));
}

float UnitDiamond(Point p) {
    static const std::vector<Point> v{{0.0f, -0.5f}, {0.37f, 0.0f}, {0.0f, 0.5f}, {-0.37f, 0.0f}};
    return PolygonDistance(v, p);
}

} // namespace

void Raster::Fill(Pixmap& image, const Box& b, const Shape& shape, const Rgba& color) {
    Fill(image, b, shape, Paint([color](Point) { return color; }));
}

// The box must enclose the shape, since pixels beyond it are cut off apart from a one-pixel margin
// for the soft edge.
void Raster::Fill(Pixmap& image, const Box& b, const Shape& shape, const Paint& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y)) - 1);
    const int x1 = std::min(image.Width(), static_cast<int>(std::ceil(b.x + b.w)) + 1);
    const int y1 = std::min(image.Height(), static_cast<int>(std::ceil(b.y + b.h)) + 1);
    // Tiles first: a distance function tells at a tile's centre whether the whole tile is outside the
    // shape (nothing to do) or inside it (full coverage, no edge to work out).
    constexpr int T = 8;
    // Half the diagonal of an 8-pixel tile is about 5.66, plus one pixel of slack. Skipping tiles
    // relies on a distance changing by no more than one per pixel; a shape that overstates its
    // distances would lose whole tiles.
    const float reach = T * 0.7072f + 1.0f;
    for (int ty = y0; ty < y1; ty += T) {
        for (int tx = x0; tx < x1; tx += T) {
            const int ex = std::min(tx + T, x1), ey = std::min(ty + T, y1);
            const float d = shape({(tx + ex) * 0.5f, (ty + ey) * 0.5f});
            if (d > reach) continue;
            const bool inside = d < -reach;
            for (int y = ty; y < ey; ++y) {
                for (int x = tx; x < ex; ++x) {
                    const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    // An edge through the pixel centre gives 0.5, a centre 0.25 outside gives
                    // 0.25, and half a pixel or more inside gives full coverage.
                    const float coverage = inside ? 1.0f : std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                    if (coverage > 0.0f) image.Blend(x, y, paint(p), coverage);
                }
            }
        }
    }
}

void Raster::DrawMask(Pixmap& image, const AlphaMask& mask, float x, float y, float scale, const Rgba& color,
                      bool turned) {
    if (mask.Empty() || scale <= 0.0f) return;
    const float w = mask.Width * scale;
    const float h = mask.Height * scale;
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(image.Width(), static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(image.Height(), static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Bilinear sample of the mask at the pixel centre.
            float u = (px + 0.5f - x) / scale - 0.5f;
            float v = (py + 0.5f - y) / scale - 0.5f;
            if (turned) {
                // A half turn mirrors both axes in texel-centre coordinates: in a mask 10 wide,
                // column 0 reads column 9.
                u = mask.Width - 1 - u;
                v = mask.Height - 1 - v;
            }
            // Floor, not truncation, is needed left of the first texel: at scale 2 the first pixel
            // has u = -0.25, giving iu = -1 and fu = 0.75.
            const int iu = static_cast<int>(std::floor(u));
            const int iv = static_cast<int>(std::floor(v));
            const float fu = u - iu, fv = v - iv;
            auto at = [&](int a, int b) -> float {
                // Neighbours outside the mask count as empty, so its border fades out and At is
                // never given a bad index.
                if (a < 0 || b < 0 || a >= mask.Width || b >= mask.Height) return 0.0f;
                return mask.At(a, b) / 255.0f;
            };
            const float s = (at(iu, iv) * (1 - fu) + at(iu + 1, iv) * fu) * (1 - fv) +
                            (at(iu, iv + 1) * (1 - fu) + at(iu + 1, iv + 1) * fu) * fv;
            if (s > 0.0f) image.Blend(px, py, color, s);
        }
    }
}

Shape Raster::Circle(Point c, float r) {
    return [c, r](Point p) { return std::sqrt(Dot(Sub(p, c), Sub(p, c))) - r; };
}

Shape Raster::RoundRect(const Box& b, float radius) {
    // The radius is limited to half the shorter side: a 100 by 40 box asked for 50 gets 20 and
    // becomes a pill. The sides must not be negative, as clamp needs ordered bounds.
    const float r = std::clamp(radius, 0.0f, std::min(b.w, b.h) * 0.5f);
    const Point c{b.Cx(), b.Cy()};
    const float hx = b.w * 0.5f - r, hy = b.h * 0.5f - r;
    return [c, hx, hy, r](Point p) {
        const float qx = std::abs(p.x - c.x) - hx;
        const float qy = std::abs(p.y - c.y) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // The root measures points outside the inner box, the min term points within it, and
        // subtracting r then pushes the edge outwards and rounds the corners.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Raster::Polygon(std::vector<Point> points) {
    return [v = std::move(points)](Point p) { return PolygonDistance(v, p); };
}

Shape Raster::Capsule(Point a, Point b, float r) {
    return [a, b, r](Point p) {
        const Point pa = Sub(p, a), ba = Sub(b, a);
        // The clamped h picks the nearest point between a and b, which rounds the ends. If a
        // equals b, the shape is a circle.
        const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f), 0.0f, 1.0f);
        const Point d{pa.x - ba.x * h, pa.y - ba.y * h};
        return std::sqrt(Dot(d, d)) - r;
    };
}

// The band straddles the original edge, so a width of 4 reaches 2 pixels to either side and the
// box passed to Fill has to allow for the outer half.
Shape Raster::Outline(Shape shape, float width) {
    return [shape = std::move(shape), half = width * 0.5f](Point p) { return std::abs(shape(p)) - half; };
}

Shape Raster::Union(std::vector<Shape> shapes) {
    return [s = std::move(shapes)](Point p) {
        // An empty list keeps this large distance, so Fill skips its tiles and draws nothing.
        float d = 1e9f;
        for (const Shape& one : s) d = std::min(d, one(p));
        return d;
    };
}

Shape Raster::Subtract(Shape from, Shape cut) {
    // Negating cut swaps its inside and outside: a point 3 deep in from and 1 deep in cut gives
    // max(-3, 1) = 1, which is outside.
    return [from = std::move(from), cut = std::move(cut)](Point p) { return std::max(from(p), -cut(p)); };
}

Shape Raster::Suit(int suit, Point c, float size, bool turned) {
    float (*unit)(Point) = UnitSpade;
    switch (suit) {
    case 1: unit = UnitHeart; break;
    case 2: unit = UnitClub; break;
    case 3: unit = UnitDiamond; break;
    default: break;
    }
    // size is the nominal height in pixels and must not be zero. The unit distance is multiplied
    // back by it, so 0.1 at size 40 becomes the 4 pixels Fill expects. Suit numbers other than 1
    // to 3 draw a spade.
    return [unit, c, size, turned](Point p) {
        Point u{(p.x - c.x) / size, (p.y - c.y) / size};
        if (turned) u = {-u.x, -u.y};
        return unit(u) * size;
    };
}

} // namespace engine::art
