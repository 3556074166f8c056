#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/art/GlyphSource.h"

struct _TTF_Font;

namespace engine::sdl {

// The fonts of the window: DejaVu Sans (book and bold) and DejaVu Serif Bold for card indices, found
// through fontconfig, opened once per pixel size. Also the art's glyph source.
class FontLibrary final : public art::GlyphSource {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when no font file could be found (text then draws nothing; a warning was logged).
    bool Ready() const { return !_paths[0].empty(); }
    // The open font of that face and size, or null.
    _TTF_Font* Get(Face face, int pixelSize);

    art::AlphaMask Render(std::string_view text, int pixelSize, Face face) override;

    // The file fontconfig picks for a pattern such as "DejaVu Sans:bold", or "" when it has none.
    static std::string FindFontFile(const std::string& pattern);

private:
    bool _started = false;
    std::string _paths[3];
    std::map<std::pair<int, int>, _TTF_Font*> _open;
    _TTF_Font* _artFonts[3] = {nullptr, nullptr, nullptr};
};

} // namespace engine::sdl
