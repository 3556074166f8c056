#pragma once
#include <optional>
#include <string_view>

#include "engine/art/GlyphSource.h"
#include "engine/art/Pixmap.h"

namespace engine::art {

// Paints the game's sprites by name at any pixel size: card backs and fronts, rank and suit pictures,
// whole card faces, chips, the felt, the doors, buttons, panels, the logo and the icon. Names it does
// not know give nothing, and the window fills their rectangle instead.
class ArtGenerator {
public:
    // Without a glyph source the art prints no text (ranks, chip values and the logo stay blank).
    explicit ArtGenerator(GlyphSource* glyphs = nullptr) : _glyphs(glyphs) {}

    static bool IsKnown(std::string_view name);
    std::optional<Pixmap> Generate(std::string_view name, int width, int height) const;

    static constexpr int CardBackCount = 6;
    // Ink of the suits: 0 spades, 1 hearts, 2 clubs, 3 diamonds.
    static Rgba SuitColor(int suit);

private:
    GlyphSource* _glyphs;
};

} // namespace engine::art
