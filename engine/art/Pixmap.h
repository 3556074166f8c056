#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::art {

// An RGBA colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }
    Rgba Scaled(float k) const { return {r * k, g * k, b * k, a}; }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Rgba Mix(const Rgba& x, const Rgba& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// An 8-bit alpha coverage mask (a rendered text run, for example), rows top to bottom.
struct AlphaMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Alpha;
    bool Empty() const { return Width <= 0 || Height <= 0; }
    uint8_t At(int x, int y) const { return Alpha[static_cast<size_t>(y) * static_cast<size_t>(Width) + x]; }
};

// An RGBA8 image with straight alpha, rows top to bottom, four bytes per pixel in R, G, B, A order.
// Everything is drawn onto it with source-over blending.
class Pixmap {
public:
    Pixmap() = default;
    Pixmap(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width <= 0 || _height <= 0; }
    const uint8_t* Data() const { return _pixels.data(); }
    uint8_t* Data() { return _pixels.data(); }
    int Pitch() const { return _width * 4; }

    Rgba Get(int x, int y) const;
    // Source-over of `color` at `coverage` (0..1) onto one pixel; outside the image nothing happens.
    void Blend(int x, int y, const Rgba& color, float coverage);
    void Fill(const Rgba& color);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace engine::art
