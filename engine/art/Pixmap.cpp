/*
 * Stores each pixel as four straight-alpha bytes and converts to floats in 0..1 only while a
 * colour is read or composited. Drawing goes through Blend, which reads the bytes beneath, mixes
 * and rounds back, so the order of calls decides what ends on top.
 */
#include "engine/art/Pixmap.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

// The size members must stay declared before _pixels, whose length is computed from them. Negative
// sizes become 0.
Pixmap::Pixmap(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

Rgba Pixmap::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Pixmap::Blend(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    if (sa >= 1.0f || p[3] == 0) {
        // Nothing beneath shows through: the colour is written as it is.
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(sa);
        return;
    }
    // Straight alpha needs the division by oa: with sa and da both 0.5, oa is 0.75 and keep 0.25,
    // so the new colour weighs two thirds.
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    const float keep = da * (1.0f - sa);
    p[0] = ToByte((c.r * sa + p[0] / 255.0f * keep) / oa);
    p[1] = ToByte((c.g * sa + p[1] / 255.0f * keep) / oa);
    p[2] = ToByte((c.b * sa + p[2] / 255.0f * keep) / oa);
    p[3] = ToByte(oa);
}

void Pixmap::Fill(const Rgba& c) {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = ToByte(c.r);
        _pixels[i + 1] = ToByte(c.g);
        _pixels[i + 2] = ToByte(c.b);
        _pixels[i + 3] = ToByte(c.a);
    }
}

} // namespace engine::art
