/*
 * Finds font files through fontconfig and opens them with SDL_ttf, for two uses kept apart. Get
 * hands out fonts cached by face and size, while Render turns text into a coverage mask with one
 * resizable font per face. Both depend on the paths the constructor fills in, and the fonts they
 * open belong to the library until it is destroyed.
 */
#include "engine/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// Both substitutions must run before FcFontMatch, which gives the closest installed font rather
// than demanding an exact one. The file name belongs to the match, so it is copied before the
// match is destroyed.
std::string Match(FcConfig* config, const std::string& pattern) {
    std::string result;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat != nullptr) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &res)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
                result = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    return result;
}
} // namespace

// Loads a fontconfig configuration of its own on each call, so it works without a FontLibrary but
// is too costly to repeat often.
std::string FontLibrary::FindFontFile(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return {};
    std::string result = Match(config, pattern);
    FcConfigDestroy(config);
    return result;
}

FontLibrary::FontLibrary() {
    // Counted by SDL_ttf: every library holds its own start, so one closing leaves the others' fonts alone.
    if (TTF_Init() != 0) {
        Log::Warning(std::string("Text disabled: ") + TTF_GetError());
        // The paths stay empty, so Ready is false and both Get and Render return early.
        return;
    }
    _started = true;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        _paths[0] = Match(config, "DejaVu Sans:style=Book");
        _paths[1] = Match(config, "DejaVu Sans:style=Bold");
        _paths[2] = Match(config, "DejaVu Serif:style=Bold");
        FcConfigDestroy(config);
    }
    // The order matters: if only the book face was found, bold takes it first and serif then takes
    // it from bold.
    if (_paths[1].empty()) _paths[1] = _paths[0];
    if (_paths[2].empty()) _paths[2] = _paths[1];
    if (_paths[0].empty()) Log::Warning("Text disabled: fontconfig found no DejaVu Sans (install fonts-dejavu-core)");
}

// Fonts have to be closed before TTF_Quit. Null entries are failed opens or faces never used.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _open)
        if (font != nullptr) TTF_CloseFont(font);
    _open.clear();
    for (TTF_Font*& font : _artFonts)
        if (font != nullptr) TTF_CloseFont(font);
    if (_started) TTF_Quit();
}

// The size is clamped before the key is built, so requests for 2 and 4 share one entry. The caller
// must not close the font.
_TTF_Font* FontLibrary::Get(Face face, int pixelSize) {
    if (!Ready()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 600);
    const auto key = std::make_pair(static_cast<int>(face), pixelSize);
    auto it = _open.find(key);
    if (it != _open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_paths[static_cast<int>(face)].c_str(), pixelSize);
    if (font == nullptr) Log::Warning(std::string("Font did not open: ") + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so it is logged once and not retried.
    _open.emplace(key, font);
    return font;
}

// Returns an empty mask on any failure. Its fonts are separate from those of Get because resizing
// one would change a font already handed out.
art::AlphaMask FontLibrary::Render(std::string_view text, int pixelSize, Face face) {
    art::AlphaMask mask;
    if (!Ready() || text.empty()) return mask;
    // The art asks for many sizes, once each: one font per face, resized, rather than a font per size.
    TTF_Font*& font = _artFonts[static_cast<int>(face)];
    if (font == nullptr) font = TTF_OpenFont(_paths[static_cast<int>(face)].c_str(), std::clamp(pixelSize, 4, 600));
    if (font == nullptr || TTF_SetFontSize(font, std::clamp(pixelSize, 4, 600)) != 0) return mask;
    // A string_view need not end in a null character, which SDL_ttf requires.
    const std::string s(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return mask;
    // In this format alpha is the fourth byte of each pixel; it holds the glyph's antialiased
    // coverage.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return mask;
    mask.Width = rgba->w;
    mask.Height = rgba->h;
    mask.Alpha.resize(static_cast<size_t>(mask.Width) * mask.Height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so they advance by pitch, while the mask is packed at
        // exactly its width.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) mask.Alpha[static_cast<size_t>(y) * mask.Width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

} // namespace engine::sdl
