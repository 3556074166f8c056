/*
 * Draws the game's pictures from code: a name such as "card/face/h_10" selects a painter, which
 * fills shapes and fitted text into a pixmap of the requested size. IsKnown defines the names that
 * exist, and Generate takes names apart by position only after that check. Nearly all measures are
 * fractions of the picture's size, with minimum line widths in pixels, so one painter serves small
 * and large pictures. Within a painter the order of fills matters, since later ones cover earlier
 * ones.
 */
#include "engine/art/ArtGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/Raster.h"

namespace engine::art {

namespace {

constexpr float kPi = 3.14159265358979f;

constexpr Rgba kInkBlack = Rgba::Hex(0x1b1b1f);
constexpr Rgba kInkRed = Rgba::Hex(0xc8161d);
constexpr Rgba kGold = Rgba::Hex(0xd4a72c);
constexpr Rgba kWhite = Rgba::Hex(0xffffff);

// A smooth step from 0 at edge0 to 1 at edge1, used mostly to soften edges over about a pixel:
// between 0.6 and 1.6, an x of 1.1 gives 0.5. The edges must differ, or the division is by zero.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Uses floor, so -0.25 gives 0.75 and patterns run on unbroken where a coordinate goes negative.
float Fract(float x) { return x - std::floor(x); }

// A deterministic value in [0, 1) per pixel, for grain and cloth.
float Noise(int x, int y) {
    // Unsigned arithmetic, because the products are meant to wrap and signed overflow would be
    // undefined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits reach 65535 at most, and dividing by 65536 keeps the result below 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

Box Whole(const Pixmap& p) { return {0.0f, 0.0f, static_cast<float>(p.Width()), static_cast<float>(p.Height())}; }

// Each side moves in by `d`, so the width and height shrink by twice that.
Box Inset(const Box& b, float d) { return {b.x + d, b.y + d, b.w - 2 * d, b.h - 2 * d}; }

// Turns a shape by turning each sampled point back the other way before asking the original. As y
// grows downwards, positive angles turn clockwise: at 90 degrees, what was right of `c` appears
// below it.
Shape Rotated(Shape s, Point c, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    return [s = std::move(s), c, cs, sn](Point p) {
        const float dx = p.x - c.x, dy = p.y - c.y;
        return s({c.x + dx * cs + dy * sn, c.y - dx * sn + dy * cs});
    };
}

// The ink bounds of a mask, cropped out, so text can be fitted by its visible glyphs.
AlphaMask Crop(const AlphaMask& m) {
    // The bounds start inside out, so a mask with no pixel above the threshold is recognised by x1
    // staying below x0. Alpha of 8 or less does not count as ink, so a faint fringe does not widen
    // the bounds.
    int x0 = m.Width, y0 = m.Height, x1 = -1, y1 = -1;
    for (int y = 0; y < m.Height; ++y)
        for (int x = 0; x < m.Width; ++x)
            if (m.At(x, y) > 8) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    AlphaMask out;
    if (x1 < x0) return out;
    out.Width = x1 - x0 + 1;
    out.Height = y1 - y0 + 1;
    out.Alpha.resize(static_cast<size_t>(out.Width) * out.Height);
    // Copies the alpha unchanged, so faint pixels inside the bounds survive.
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) out.Alpha[static_cast<size_t>(y) * out.Width + x] = m.At(x0 + x, y0 + y);
    return out;
}

// Prints `text` so that its ink fills as much of `box` as it can, centred.
void FitText(Pixmap& image, GlyphSource* glyphs, std::string_view text, GlyphSource::Face face, const Box& box,
             const Rgba& color, bool turned = false) {
    // Without a glyph source the text is left out and the rest of the picture is still painted.
    if (glyphs == nullptr || box.w < 1.0f || box.h < 1.0f) return;
    // A first guess that only serves to measure the ink. For a box of 100 by 50 the size is 70; if
    // the ink comes out 140 by 50, `k` is 0.71 and the text is rendered again at size 50.
    int size = std::max(4, static_cast<int>(box.h * 1.4f));
    AlphaMask ink = Crop(glyphs->Render(text, size, face));
    if (ink.Empty()) return;
    float k = std::min(box.w / ink.Width, box.h / ink.Height);
    // Rendered again at the size it is shown, so the glyphs stay crisp.
    const int exact = std::max(4, static_cast<int>(size * k));
    if (exact != size) {
        AlphaMask again = Crop(glyphs->Render(text, exact, face));
        if (!again.Empty()) {
            ink = std::move(again);
            // Capped at 1: the second rendering may be shrunk if it came out too large, but is not
            // enlarged, which would blur it.
            k = std::min({box.w / ink.Width, box.h / ink.Height, 1.0f});
        }
    }
    const float w = ink.Width * k, h = ink.Height * k;
    Raster::DrawMask(image, ink, box.Cx() - w * 0.5f, box.Cy() - h * 0.5f, k, color, turned);
}

// The numbers are shared with Raster::Suit and SuitColor; the odd ones are the red suits, which
// PaintLogo relies on too.
int SuitIndex(char c) {
    switch (c) {
    case 's': return 0;
    case 'h': return 1;
    case 'c': return 2;
    case 'd': return 3;
    default: return -1;
    }
}

// "2".."10", "j", "q", "k", "a" -> 2..14, else 0.
int RankValue(std::string_view r) {
    if (r == "j") return 11;
    if (r == "q") return 12;
    if (r == "k") return 13;
    if (r == "a") return 14;
    // At most two characters, so `v` stays below 100 in the loop.
    if (r.empty() || r.size() > 2) return 0;
    int v = 0;
    for (char c : r) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    // "1" and "11" are refused here: the ranks above 10 are reached by letter only.
    return v >= 2 && v <= 10 ? v : 0;
}

std::string RankLabel(int rank) {
    switch (rank) {
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    case 14: return "A";
    default: return std::to_string(rank);
    }
}

// --- card parts ---

void PaintFront(Pixmap& p, bool cream) {
    // The border is not a stroke: a grey rounded card is filled first and a slightly smaller one
    // is laid over it, leaving a rim `edge` wide.
    const Box b = Whole(p);
    const float r = std::min(b.w, b.h) * 0.075f;
    const Rgba top = cream ? Rgba::Hex(0xfff8e6) : Rgba::Hex(0xffffff);
    const Rgba bottom = cream ? Rgba::Hex(0xf3e8cc) : Rgba::Hex(0xf1f1f3);
    const float edge = std::max(1.0f, b.w * 0.008f);
    Raster::Fill(p, b, Raster::RoundRect(Inset(b, 0.5f), r), Rgba::Hex(0x9a9aa2));
    // The radius shrinks by the same `edge` as the box, which keeps the rim equally wide round the
    // corners. At 200 pixels wide and taller than that, the radii are 15 and 13.4.
    Raster::Fill(p, b, Raster::RoundRect(Inset(b, 0.5f + edge), r - edge),
                 Paint([&](Point q) { return Rgba::Mix(top, bottom, q.y / b.h); }));
}

// Returns a function that gives the colour at any point. The lambdas capture by value because they
// are called after this function has returned.
Paint BackPattern(int index, const Box& area) {
    // About fourteen periods fit across the area; the minimum of 3 pixels keeps the lines of a
    // tiny card from running together.
    const float u = std::max(area.w / 14.0f, 3.0f); // pattern period
    switch (index) {
    case 0: // crimson lattice
    case 1: { // royal blue lattice
        const Rgba base = index == 0 ? Rgba::Hex(0xb01c2a) : Rgba::Hex(0x1d4fa6);
        const Rgba line = index == 0 ? Rgba::Hex(0xe8727b) : Rgba::Hex(0x7fa6ea);
        return [=](Point q) {
            // Zero on the middle of a line and 0.5 halfway between two lines. Multiplied by `u`
            // below, it becomes a distance in pattern units close to pixels, so the line width
            // does not grow with the card.
            const float a = std::abs(Fract((q.x + q.y) / u) - 0.5f);
            const float b = std::abs(Fract((q.x - q.y) / u) - 0.5f);
            const float d = std::min(a, b) * u;
            return Rgba::Mix(line, base, Smooth(0.6f, 1.6f, d));
        };
    }
    case 2: { // green concentric diamonds
        const Rgba base = Rgba::Hex(0x1c6a3a), line = Rgba::Hex(0x9fd9ad);
        return [=](Point q) {
            // The sum of the horizontal and vertical distances is constant along a diamond, so
            // repeating it gives nested diamonds, one every 0.8 periods.
            const float m = std::abs(q.x - area.Cx()) + std::abs(q.y - area.Cy());
            const float d = std::abs(Fract(m / (u * 0.8f)) - 0.5f) * u * 0.8f;
            return Rgba::Mix(line, base, Smooth(0.5f, 1.5f, d));
        };
    }
    case 3: { // purple dots
        const Rgba base = Rgba::Hex(0x5a2886), dot = Rgba::Hex(0xd6b3f0);
        return [=](Point q) {
            const float gx = (Fract(q.x / u) - 0.5f) * u, gy = (Fract(q.y / u) - 0.5f) * u;
            // Negative inside a dot with a radius of a fifth of the period and positive outside,
            // so the blend is one pixel wide and centred on the rim.
            const float d = std::sqrt(gx * gx + gy * gy) - u * 0.2f;
            return Rgba::Mix(dot, base, Smooth(-0.5f, 0.5f, d));
        };
    }
    case 5: { // charcoal with red pinstripes
        const Rgba base = Rgba::Hex(0x24242a), line = Rgba::Hex(0xd0343a);
        return [=](Point q) {
            const float d = std::abs(Fract(q.x / (u * 0.6f)) - 0.5f) * u * 0.6f;
            return Rgba::Mix(line, base, Smooth(0.4f, 1.2f, d));
        };
    }
    default: { // 4, the default: navy with a gold diamond grid
        const Rgba base = Rgba::Hex(0x14264d), line = Rgba::Hex(0xc9a22c);
        return [=](Point q) {
            // Unequal weights stretch the diamonds: they are u / 0.8 = 1.25 periods wide and u /
            // 0.55 = 1.82 periods high.
            const float a = std::abs(Fract((q.x * 0.8f + q.y * 0.55f) / u) - 0.5f);
            const float b = std::abs(Fract((q.x * 0.8f - q.y * 0.55f) / u) - 0.5f);
            const float d = std::min(a, b) * u;
            return Rgba::Mix(line, base, Smooth(0.4f, 1.3f, d));
        };
    }
    }
}

void PaintBack(Pixmap& p, int index) {
    const Box b = Whole(p);
    const float r = std::min(b.w, b.h) * 0.075f;
    // Lays down the white card first; the pattern covers only the inner box, so a white border of
    // 7 percent of the width remains.
    PaintFront(p, false);
    const Box inner = Inset(b, b.w * 0.07f);
    Raster::Fill(p, inner, Raster::RoundRect(inner, r * 0.6f), BackPattern(index, inner));
    const Point c{b.Cx(), b.Cy()};
    const float m = b.w * 0.2f;
    const Rgba accent = index == 4 ? kGold : Rgba::Hex(0xffffff, 0.92f);
    switch (index) {
    case 4:
    // The disc repeats the base colour that BackPattern uses for the same index, which clears a
    // plain field for the spade. The two colours have to be changed together.
    case 2:
        // A medallion with a spade.
        Raster::Fill(p, b, Raster::Circle(c, m), Rgba::Hex(index == 4 ? 0x14264d : 0x1c6a3a));
        Raster::Fill(p, b, Raster::Outline(Raster::Circle(c, m), std::max(1.5f, m * 0.09f)), accent);
        Raster::Fill(p, b, Raster::Suit(0, c, m * 1.1f), accent);
        break;
    case 5: {
        // A box 2.4 m wide with corners of radius 1.2 m, half its width, so both ends are full
        // half circles.
        const Box oval{c.x - m * 1.2f, c.y - m * 1.5f, m * 2.4f, m * 3.0f};
        Raster::Fill(p, oval, Raster::RoundRect(oval, m * 1.2f), Rgba::Hex(0x24242a));
        Raster::Fill(p, oval, Raster::Outline(Raster::RoundRect(oval, m * 1.2f), std::max(1.5f, m * 0.08f)),
                     Rgba::Hex(0xd0343a));
        Raster::Fill(p, b, Raster::Suit(1, c, m * 1.1f), Rgba::Hex(0xd0343a));
        break;
    }
    default:
        Raster::Fill(p, b, Raster::Outline(Raster::RoundRect(Inset(inner, b.w * 0.05f), r * 0.4f),
                                           std::max(1.2f, b.w * 0.012f)),
                     accent);
        break;
    }
    // Drawn last, so it covers the edge of the pattern on every back.
    Raster::Fill(p, b, Raster::Outline(Raster::RoundRect(inner, r * 0.6f), std::max(1.0f, b.w * 0.01f)),
                 Rgba::Hex(0xffffff, 0.8f));
}

// Pip places of 2..10 as fractions of the pip area, (column, row); rows in the lower half stand turned.
std::vector<Point> PipLayout(int rank) {
    // The three columns of the layout. Pips are listed from top to bottom, and no rank has more
    // than one pip in the same place.
    constexpr float L = 0.0f, C = 0.5f, R = 1.0f;
    switch (rank) {
    case 2: return {{C, 0}, {C, 1}};
    case 3: return {{C, 0}, {C, 0.5f}, {C, 1}};
    case 4: return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
    case 5: return {{L, 0}, {R, 0}, {C, 0.5f}, {L, 1}, {R, 1}};
    case 6: return {{L, 0}, {R, 0}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
    case 7: return {{L, 0}, {R, 0}, {C, 0.25f}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
    case 8: return {{L, 0}, {R, 0}, {C, 0.25f}, {L, 0.5f}, {R, 0.5f}, {C, 0.75f}, {L, 1}, {R, 1}};
    case 9:
        return {{L, 0}, {R, 0}, {L, 1.0f / 3}, {R, 1.0f / 3}, {C, 0.5f}, {L, 2.0f / 3}, {R, 2.0f / 3}, {L, 1}, {R, 1}};
    case 10:
        // Four rows of pairs at 0, 1/3, 2/3 and 1, with the centre pips midway between the outer
        // two pairs of rows: 1/6 and 5/6.
        return {{L, 0}, {R, 0}, {C, 1.0f / 6}, {L, 1.0f / 3}, {R, 1.0f / 3},
                {L, 2.0f / 3}, {R, 2.0f / 3}, {C, 5.0f / 6}, {L, 1}, {R, 1}};
    default: return {};
    }
}

// Paints only the ink of a face and no card front beneath it. Ranks up to 10 get pips and return
// early; the others get the framed panel.
void PaintFace(Pixmap& p, GlyphSource* glyphs, int suit, int rank) {
    const Box b = Whole(p);
    const float W = b.w, H = b.h;
    const Rgba ink = ArtGenerator::SuitColor(suit);
    // The turned index at the bottom right; the upright one at the top left is the card view's own.
    FitText(p, glyphs, RankLabel(rank), GlyphSource::Face::SerifBold,
            {W * (rank == 10 ? 0.79f : 0.82f), H * 0.865f, W * (rank == 10 ? 0.18f : 0.13f), H * 0.105f}, ink, true);
    // In a turned corner the suit stands above the rank, so it sits at 0.8 of the height while the
    // index starts at 0.865.
    Raster::Fill(p, b, Raster::Suit(suit, {W * 0.885f, H * 0.8f}, H * 0.07f, true), ink);

    if (rank <= 10) {
        // The pairs of 9 and 10 stand 0.64 / 3 = 0.21 of the height apart instead of 0.32, so
        // their pips are smaller.
        const float pip = H * (rank >= 9 ? 0.135f : 0.15f);
        // Bounds the pip centres, not the pips: those at 0 and 1 reach half their size beyond it.
        const Box area{W * 0.31f, H * 0.18f, W * 0.38f, H * 0.64f};
        for (const Point& f : PipLayout(rank)) {
            const Point c{area.x + area.w * f.x, area.y + area.h * f.y};
            // Only rows below the middle are turned; a pip at exactly 0.5 stays upright.
            Raster::Fill(p, {c.x - pip, c.y - pip, pip * 2, pip * 2}, Raster::Suit(suit, c, pip, f.y > 0.5f), ink);
        }
        return;
    }
    // J, Q, K and A: a framed panel with the large letter over its suit.
    const Box frame{W * 0.2f, H * 0.12f, W * 0.6f, H * 0.76f};
    const float fr = W * 0.05f;
    // A light wash of the suit's own colour that grows stronger towards the bottom, from 6 to 16
    // percent.
    Raster::Fill(p, frame, Raster::RoundRect(frame, fr), Paint([&](Point q) {
        const float t = (q.y - frame.y) / frame.h;
        return Rgba::Mix(ink.WithAlpha(0.06f), ink.WithAlpha(0.16f), t);
    }));
    Raster::Fill(p, b, Raster::Outline(Raster::RoundRect(frame, fr), std::max(1.5f, W * 0.018f)), kGold);
    Raster::Fill(p, b, Raster::Outline(Raster::RoundRect(Inset(frame, W * 0.035f), fr * 0.6f), std::max(1.0f, W * 0.007f)),
                 ink.WithAlpha(0.7f));
    FitText(p, glyphs, RankLabel(rank), GlyphSource::Face::SerifBold, {W * 0.3f, H * 0.2f, W * 0.4f, H * 0.3f}, ink);
    Raster::Fill(p, b, Raster::Suit(suit, {W * 0.5f, H * 0.66f}, H * 0.24f), ink);
    const float s = H * 0.06f;
    Raster::Fill(p, b, Raster::Suit(suit, {frame.x + W * 0.08f, frame.y + H * 0.05f}, s), ink);
    // The mirror image of the corner suit above: the same insets from the opposite corner, and
    // turned.
    Raster::Fill(p, b, Raster::Suit(suit, {frame.x + frame.w - W * 0.08f, frame.y + frame.h - H * 0.05f}, s, true), ink);
}

// --- chips ---

Rgba ChipColor(long long value) {
    // Tested from the highest value down, so a chip takes the colour of the largest step it
    // reaches: 750 gets the colour of 500. Below 5, including 0, it is the light one.
    if (value >= 5000) return Rgba::Hex(0xe0548a);
    if (value >= 1000) return Rgba::Hex(0xe7a919);
    if (value >= 500) return Rgba::Hex(0x6a2d9c);
    if (value >= 100) return Rgba::Hex(0x26262b);
    if (value >= 50) return Rgba::Hex(0xe86a12);
    if (value >= 25) return Rgba::Hex(0x2d8a3e);
    if (value >= 10) return Rgba::Hex(0x1f63c2);
    if (value >= 5) return Rgba::Hex(0xc9252c);
    return Rgba::Hex(0xe9e9ee);
}

std::string ChipLabel(long long v) {
    // Shortened only when nothing is lost: 25000 becomes "25K" and 1000000 "1M", but 1500 stays
    // "1500".
    if (v >= 1000000 && v % 1000000 == 0) return std::to_string(v / 1000000) + "M";
    if (v >= 1000 && v % 1000 == 0) return std::to_string(v / 1000) + "K";
    return std::to_string(v);
}

void PaintChip(Pixmap& p, GlyphSource* glyphs, long long value) {
    const Box b = Whole(p);
    const Point c{b.Cx(), b.Cy()};
    // One pixel is kept free around the chip for its softened edge.
    const float r = std::min(b.w, b.h) * 0.5f - 1.0f;
    const Rgba base = ChipColor(value);
    // Must match the lowest step in ChipColor: a white stripe or ring would hardly show on that
    // pale base, so blue replaces it.
    const bool light = value < 5;
    const Rgba stripe = light ? Rgba::Hex(0x1f63c2) : kWhite;
    // A shadow slightly larger and lower than the chip, which therefore shows mainly along the
    // bottom.
    Raster::Fill(p, b, Raster::Circle({c.x, c.y + r * 0.03f}, r), Rgba::Hex(0x000000, 0.35f));
    Raster::Fill(p, b, Raster::Circle(c, r * 0.97f), Paint([&](Point q) {
        const float a = std::atan2(q.y - c.y, q.x - c.x);
        const float dist = std::hypot(q.x - c.x, q.y - c.y);
        // Six edge inserts around the rim.
        const float s = std::cos(a * 6.0f);
        const float onRim = Smooth(r * 0.70f, r * 0.72f, dist);
        // cos(6a) is above 0.5 within 10 degrees of each of its six peaks, so every insert spans
        // about 20 degrees and the inserts cover a third of the rim. `onRim` confines them to the
        // part outside 0.7 of the radius.
        const Rgba rim = Rgba::Mix(base, stripe, Smooth(0.45f, 0.55f, s) * onRim);
        // Darkens evenly downwards, from full brightness at the top to 0.88 at the bottom.
        return rim.Scaled(1.0f - 0.12f * (q.y - c.y + r) / (2 * r));
    }));
    Raster::Fill(p, b, Raster::Outline(Raster::Circle(c, r * 0.66f), std::max(1.0f, r * 0.035f)),
                 light ? Rgba::Hex(0x1f63c2) : Rgba::Hex(0xffffff, 0.85f));
    // Covers the middle, so the label stands on a plain disc inside the ring.
    Raster::Fill(p, b, Raster::Circle(c, r * 0.58f), light ? Rgba::Hex(0xffffff) : Rgba::Hex(0xf7f4ec));
    const Rgba textColor = light ? Rgba::Hex(0x1f63c2) : base.Scaled(0.85f);
    const std::string label = ChipLabel(value);
    // Longer labels get a wider box, but it stays inside the disc, whose width is 1.16 of the
    // radius.
    const float tw = r * (label.size() <= 2 ? 0.7f : 0.9f);
    FitText(p, glyphs, label, GlyphSource::Face::SansBold, {c.x - tw * 0.5f, c.y - r * 0.25f, tw, r * 0.5f}, textColor);
}

// --- table and interface ---

Pixmap Upscale(const Pixmap& src, int width, int height) {
    Pixmap out(width, height);
    // Source pixels per output pixel, 0.5 when doubling.
    const float kx = static_cast<float>(src.Width()) / width, ky = static_cast<float>(src.Height()) / height;
    uint8_t* o = out.Data();
    const uint8_t* s = src.Data();
    const int sw = src.Width(), sh = src.Height();
    for (int y = 0; y < height; ++y) {
        // Maps pixel centres to pixel centres, which keeps the picture from shifting. When
        // doubling, row 0 gives -0.25 and is held at 0, and row 1 gives 0.25: three quarters of
        // source row 0 and one quarter of row 1.
        const float v = std::max(0.0f, (y + 0.5f) * ky - 0.5f);
        // At the bottom both rows become the last one, so the blend does not read past the source.
        const int y0 = std::min(static_cast<int>(v), sh - 1), y1 = std::min(y0 + 1, sh - 1);
        const float fy = v - y0;
        for (int x = 0; x < width; ++x) {
            const float u = std::max(0.0f, (x + 0.5f) * kx - 0.5f);
            const int x0 = std::min(static_cast<int>(u), sw - 1), x1 = std::min(x0 + 1, sw - 1);
            const float fx = u - x0;
            for (int c = 0; c < 4; ++c) {
                // Blends along x in the upper row and then in the lower one; the two results are
                // blended along y, with 0.5 added to round to the nearest byte.
                const float a = s[(y0 * sw + x0) * 4 + c] * (1 - fx) + s[(y0 * sw + x1) * 4 + c] * fx;
                const float b = s[(y1 * sw + x0) * 4 + c] * (1 - fx) + s[(y1 * sw + x1) * 4 + c] * fx;
                *o++ = static_cast<uint8_t>(a * (1 - fy) + b * fy + 0.5f);
            }
        }
    }
    return out;
}

void PaintFelt(Pixmap& p) {
    const Box b = Whole(p);
    // The light falls a little above the middle of the table.
    const Point c{b.Cx(), b.Cy() * 0.9f};
    const float reach = std::hypot(b.w, b.h) * 0.55f;
    // Computed once, so that the pixel loop multiplies instead of dividing; `d` is then the
    // distance as a share of `reach`.
    const float inv = 1.0f / (reach * reach);
    const Rgba inner = Rgba::Hex(0x2f8a55), outer = Rgba::Hex(0x0c3a22);
    // Walks the bytes in order and so relies on rows of four-byte pixels without gaps between
    // them.
    uint8_t* px = p.Data();
    for (int y = 0; y < p.Height(); ++y) {
        const float dy2 = (y - c.y) * (y - c.y);
        for (int x = 0; x < p.Width(); ++x) {
            const float d = std::sqrt(((x - c.x) * (x - c.x) + dy2) * inv);
            const float t = Smooth(0.0f, 1.0f, d);
            // Brightness varies by up to 4 percent either way. One factor serves all three
            // channels, so the grain does not change the hue; where it exceeds 1, the min below
            // keeps a channel within a byte.
            const float k = (0.96f + 0.08f * Noise(x, y)) * 255.0f;
            // Opaque cloth: written straight into the pixels.
            *px++ = static_cast<uint8_t>(std::min(255.0f, (inner.r + (outer.r - inner.r) * t) * k));
            *px++ = static_cast<uint8_t>(std::min(255.0f, (inner.g + (outer.g - inner.g) * t) * k));
            *px++ = static_cast<uint8_t>(std::min(255.0f, (inner.b + (outer.b - inner.b) * t) * k));
            *px++ = 255;
        }
    }
}

// `left` decides only on which side the studs and the handle go: at the right edge of the left
// door and at the left edge of the right one.
void PaintDoor(Pixmap& p, bool left) {
    const Box b = Whole(p);
    const Rgba wood = Rgba::Hex(0x6e1d27), dark = Rgba::Hex(0x3e0e15);
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            // The inner sine bends the stripes of the outer one, so the grain wavers down the door
            // instead of running straight.
            const float grain = 0.5f + 0.5f * std::sin(x * 0.35f + std::sin(y * 0.02f + x * 0.05f) * 2.0f);
            // 0 at either side and 1 from 8 percent of the width inwards, which darkens the edges.
            // The divisor is at least 1, for very narrow pictures.
            const float edge = std::min(x, p.Width() - 1 - x) / std::max(b.w * 0.08f, 1.0f);
            Rgba col = Rgba::Mix(dark, wood, std::min(edge, 1.0f));
            col = col.Scaled(0.9f + 0.1f * grain + 0.04f * Noise(x, y));
            p.Blend(x, y, col, 1.0f);
        }
    }
    const float m = std::min(b.w, b.h) * 0.08f;
    for (int i = 0; i < 2; ++i) {
        // Two equal panels with a gap of `m` above, between and below. With a height of 1000 and
        // `m` at 50, each is 425 high and they start at 50 and 525.
        const Box panel{b.x + m, b.y + m + i * (b.h - m) * 0.5f, b.w - 2 * m, (b.h - 3 * m) * 0.5f};
        Raster::Fill(p, panel, Raster::RoundRect(panel, m * 0.5f), Rgba::Hex(0x000000, 0.18f));
        Raster::Fill(p, b, Raster::Outline(Raster::RoundRect(panel, m * 0.5f), std::max(1.5f, m * 0.15f)), kGold.WithAlpha(0.85f));
    }
    // Studs along the edge where the doors meet, and a handle.
    const float sx = left ? b.w - m * 0.5f : m * 0.5f;
    // The step is `m` times 1.5, which is above zero for any picture that Generate accepts, so the
    // loop ends.
    for (float y = m; y < b.h - m * 0.5f; y += m * 1.5f)
        Raster::Fill(p, b, Raster::Circle({sx, y}, std::max(1.5f, m * 0.18f)), kGold);
    const float hx = left ? b.w - m * 1.6f : m * 1.6f;
    Raster::Fill(p, b, Raster::Capsule({hx, b.h * 0.45f}, {hx, b.h * 0.55f}, std::max(2.0f, m * 0.25f)), kGold);
}

void PaintButton(Pixmap& p) {
    const Box b = Whole(p);
    // Limited to half the width, so the corners of a very narrow button do not overlap.
    const float r = std::min(b.h * 0.3f, b.w * 0.5f);
    const float edge = std::max(1.5f, b.h * 0.03f);
    Raster::Fill(p, b, Raster::RoundRect(Inset(b, 0.5f), r), Rgba::Hex(0x8c8c94));
    const Box body = Inset(b, 0.5f + edge);
    Raster::Fill(p, body, Raster::RoundRect(body, r - edge), Paint([&](Point q) {
        const float t = (q.y - body.y) / body.h;
        return Rgba::Mix(Rgba::Hex(0xffffff), Rgba::Hex(0xc9c9d0), t);
    }));
    // A highlight over the upper part only, kept clear of the rounded corners at both sides; half
    // its height as radius gives it round ends.
    const Box shine{body.x + r * 0.4f, body.y + edge, body.w - r * 0.8f, body.h * 0.38f};
    Raster::Fill(p, shine, Raster::RoundRect(shine, shine.h * 0.5f), Rgba::Hex(0xffffff, 0.45f));
}

void PaintPanel(Pixmap& p) {
    const Box b = Whole(p);
    // At most 36 pixels, so large panels do not get bulky corners.
    const float r = std::min({b.w * 0.08f, b.h * 0.08f, 36.0f});
    const float edge = std::max(1.5f, std::min(b.w, b.h) * 0.006f);
    Raster::Fill(p, b, Raster::RoundRect(Inset(b, 0.5f), r), Rgba::Hex(0x9a9aa4));
    const Box body = Inset(b, 0.5f + edge);
    Raster::Fill(p, body, Raster::RoundRect(body, r - edge), Paint([&](Point q) {
        return Rgba::Mix(Rgba::Hex(0xfafafa), Rgba::Hex(0xe2e2e6), (q.y - body.y) / body.h);
    }));
}

void PaintLogo(Pixmap& p, GlyphSource* glyphs) {
    const Box b = Whole(p);
    const float r = std::min(b.w, b.h) * 0.18f;
    Raster::Fill(p, b, Raster::RoundRect(Inset(b, 1.0f), r), Paint([&](Point q) {
        return Rgba::Mix(Rgba::Hex(0x3b0f16), Rgba::Hex(0x16060a), q.y / b.h);
    }));
    Raster::Fill(p, b, Raster::Outline(Raster::RoundRect(Inset(b, 3.0f), r * 0.9f), std::max(2.0f, b.h * 0.025f)), kGold);
    const float s = b.h * 0.16f;
    // The suits stand at 0.35, 0.45, 0.55 and 0.65 of the width, a row centred on 0.5. Odd numbers
    // are red, as in SuitColor, but in brighter shades that show on the dark ground.
    for (int i = 0; i < 4; ++i) {
        const Point c{b.w * (0.35f + 0.1f * i), b.h * 0.2f};
        Raster::Fill(p, b, Raster::Suit(i, c, s), i % 2 == 1 ? Rgba::Hex(0xe2323a) : Rgba::Hex(0xf4efe2));
    }
    FitText(p, glyphs, "HOLD'EM", GlyphSource::Face::SerifBold, {b.w * 0.12f, b.h * 0.33f, b.w * 0.76f, b.h * 0.26f}, kGold);
    FitText(p, glyphs, "HUSTLE", GlyphSource::Face::SerifBold, {b.w * 0.18f, b.h * 0.63f, b.w * 0.64f, b.h * 0.22f},
            Rgba::Hex(0xf4efe2));
}

void PaintIcon(Pixmap& p) {
    const Box b = Whole(p);
    // Vertical measures are taken from the width as well, so the layout suits a square picture.
    const float S = b.w;
    Raster::Fill(p, b, Raster::RoundRect(Inset(b, S * 0.03f), S * 0.18f), Paint([&](Point q) {
        const float d = std::hypot(q.x - S * 0.5f, q.y - S * 0.45f) / S;
        return Rgba::Mix(Rgba::Hex(0x33955b), Rgba::Hex(0x0e442a), Smooth(0.0f, 0.75f, d));
    }));
    const Box card{S * 0.3f, S * 0.18f, S * 0.38f, S * 0.55f};
    const float cr = S * 0.04f;
    // The heart comes first, so the spade card partly covers it.
    const int suits[2] = {1, 0};
    const float angles[2] = {-14.0f, 12.0f};
    const float shifts[2] = {-S * 0.09f, S * 0.09f};
    for (int i = 0; i < 2; ++i) {
        const Box c{card.x + shifts[i], card.y, card.w, card.h};
        // Below the card by a tenth of its height, so the two cards spread like a hand held at the
        // bottom.
        const Point pivot{c.Cx(), c.y + c.h * 1.1f};
        // Rim, card and suit turn about the same pivot by the same angle, or they would come
        // apart.
        Raster::Fill(p, b, Rotated(Raster::RoundRect(c, cr), pivot, angles[i]), Rgba::Hex(0x9a9aa2));
        Raster::Fill(p, b, Rotated(Raster::RoundRect(Inset(c, S * 0.008f), cr), pivot, angles[i]), kWhite);
        Raster::Fill(p, b, Rotated(Raster::Suit(suits[i], {c.Cx(), c.Cy()}, c.h * 0.42f), pivot, angles[i]),
                     ArtGenerator::SuitColor(suits[i]));
    }
}

} // namespace

// Any number other than 1 or 3 gives black.
Rgba ArtGenerator::SuitColor(int suit) { return suit == 1 || suit == 3 ? kInkRed : kInkBlack; }

// Checks the whole name, not just its prefix, because Generate indexes and converts the rest
// without further tests. A new kind of picture needs an entry here and a branch there.
bool ArtGenerator::IsKnown(std::string_view name) {
    auto after = [&](std::string_view prefix, std::string_view& rest) {
        if (!name.starts_with(prefix)) return false;
        rest = name.substr(prefix.size());
        return true;
    };
    std::string_view rest;
    // A single digit, so this form can name ten backs at most.
    if (after("card/back/", rest)) return rest.size() == 1 && rest[0] >= '0' && rest[0] < '0' + CardBackCount;
    if (after("card/front/", rest)) return rest == "0" || rest == "1";
    if (after("card/rank/", rest)) return RankValue(rest) != 0;
    if (after("card/suit/", rest)) return rest.size() == 1 && SuitIndex(rest[0]) >= 0;
    if (after("card/face/", rest))
        return rest.size() >= 3 && SuitIndex(rest[0]) >= 0 && rest[1] == '_' && RankValue(rest.substr(2)) != 0;
    if (after("chip/", rest)) {
        // Twelve digits fit easily into a long long, so the conversion in Generate cannot
        // overflow.
        if (rest.empty() || rest.size() > 12) return false;
        return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    static constexpr std::array kUi{"ui/felt", "ui/door/left", "ui/door/right", "ui/button", "ui/panel",
                                    "ui/round", "ui/logo", "ui/icon"};
    return std::find(kUi.begin(), kUi.end(), name) != kUi.end();
}

std::optional<Pixmap> ArtGenerator::Generate(std::string_view name, int width, int height) const {
    // The size limit bounds the memory: 4096 by 4096 pixels of four bytes are 64 MiB.
    if (!IsKnown(name) || width <= 0 || height <= 0 || width > 4096 || height > 4096) return std::nullopt;
    Pixmap p(width, height);
    const Box b = Whole(p);
    if (name.starts_with("card/back/")) {
        PaintBack(p, name.back() - '0');
    } else if (name.starts_with("card/front/")) {
        PaintFront(p, name.back() == '1');
    } else if (name.starts_with("card/rank/")) {
        // White, so that the picture's colour inks it.
        FitText(p, _glyphs, RankLabel(RankValue(name.substr(10))), GlyphSource::Face::SerifBold, Inset(b, 0.5f), kWhite);
    } else if (name.starts_with("card/suit/")) {
        // Slightly smaller than the picture, which leaves a margin for the softened edge.
        const float s = std::min(b.w, b.h) * 0.96f;
        const int suit = SuitIndex(name.back());
        Raster::Fill(p, b, Raster::Suit(suit, {b.Cx(), b.Cy()}, s), SuitColor(suit));
    } else if (name.starts_with("card/face/")) {
        // The prefix has 10 characters, the suit follows at 10, the underscore at 11 and the rank
        // from 12: "card/face/h_10" gives suit 1 and rank 10.
        PaintFace(p, _glyphs, SuitIndex(name[10]), RankValue(name.substr(12)));
    } else if (name.starts_with("chip/")) {
        PaintChip(p, _glyphs, std::stoll(std::string(name.substr(5))));
    } else if (name == "ui/felt") {
        // Cloth is soft: painted at half size and scaled up, it is ready sooner and looks the same.
        Pixmap half((width + 1) / 2, (height + 1) / 2);
        // The half size is rounded up, so a picture one pixel wide still has a source pixel to
        // scale from.
        PaintFelt(half);
        p = Upscale(half, width, height);
    } else if (name == "ui/door/left" || name == "ui/door/right") {
        PaintDoor(p, name == "ui/door/left");
    } else if (name == "ui/button") {
        PaintButton(p);
    } else if (name == "ui/panel") {
        PaintPanel(p);
    } else if (name == "ui/round") {
        Raster::Fill(p, b, Raster::Circle({b.Cx(), b.Cy()}, std::min(b.w, b.h) * 0.5f - 0.5f), kWhite);
    } else if (name == "ui/logo") {
        PaintLogo(p, _glyphs);
    } else if (name == "ui/icon") {
        PaintIcon(p);
    }
    return p;
}

} // namespace engine::art
