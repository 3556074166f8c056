#pragma once
#include <string_view>

#include "engine/art/Pixmap.h"

namespace engine::art {

// Renders a line of text as a coverage mask, so the art can print ranks and chip values without
// knowing which font library the window uses.
class GlyphSource {
public:
    enum class Face { Sans, SansBold, SerifBold };
    virtual ~GlyphSource() = default;
    // The run's mask; its height is the font's line height at `pixelSize` (empty when it cannot render).
    virtual AlphaMask Render(std::string_view text, int pixelSize, Face face) = 0;
};

} // namespace engine::art
