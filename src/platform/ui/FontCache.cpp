/*
 * Measures text and draws its glyphs from one font file into a shared atlas texture. Metrics come
 * from faces opened at a fixed reference size and are scaled to the size asked for, while pictures
 * come from faces opened at their own pixel size. A glyph looked up for the first time is
 * rasterised, placed on the atlas's current shelf, copied in and remembered. When no room is left,
 * every remembered glyph is dropped and the generation goes up, so texture coordinates taken
 * earlier no longer match the atlas. Without a font, fixed metrics and a box picture stand in.
 */
#include "platform/ui/FontCache.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/render/Texture.h"

namespace Engine {
namespace {

// Metrics are stored per unit of size: an advance of 40 pixels at 64 is kept as 0.625 and gives 20
// at size 32.
constexpr int kReferenceSize = 64;
constexpr int kAtlasSize = 1024;
// A free texel to the right of and above each glyph, so filtering at its edge does not pick up a
// neighbour.
constexpr int kPadding = 1;

TTF_Font* Open(const std::string& file, int pixelSize, bool bold) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) return nullptr;
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return font;
}

} // namespace

std::string FontCache::DefaultFontFile() {
    return std::string(TOV_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";
}

FontCache::FontCache(const std::string& fontFile) : _file(fontFile) {
    ResetAtlas();
    // Set before the early returns below, since Glyph hands this box out whenever no font was
    // loaded.
    _box = {Texture2D::missing(), {0, 0}, {1, 1}, {0, 0}};
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
            return;
        }
        // The destructor calls TTF_Quit only if this is set, so SDL_ttf stays up for whoever had
        // started it earlier.
        _startedTtf = true;
    }
    _regular = Open(_file, kReferenceSize, false);
    _bold = _regular ? Open(_file, kReferenceSize, true) : nullptr;
    if (!_regular) {
        Debug::LogError("Text: cannot read the font '" + _file + "' (" + TTF_GetError() +
                        "); texts are drawn as magenta blocks.");
        return;
    }
    _ascent = static_cast<float>(TTF_FontAscent(_regular)) / kReferenceSize;
    _descent = static_cast<float>(TTF_FontDescent(_regular)) / kReferenceSize;
    _lineSkip = static_cast<float>(TTF_FontLineSkip(_regular)) / kReferenceSize;
}

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes after all of them.
    CloseSized();
    if (_bold) TTF_CloseFont(_bold);
    if (_regular) TTF_CloseFont(_regular);
    if (_startedTtf) TTF_Quit();
    if (_atlas) Object::DestroyImmediate(_atlas);
}

FontCache* FontCache::Get() {
    return Loop::Exists() ? Loop::Instance().fonts() : nullptr;
}

float FontCache::Advance(char32_t c, bool bold, float size) {
    if (!_regular) return 0.6f * size;
    // A character whose metrics cannot be read keeps the 0 stored here and is not asked for again.
    auto [it, added] = _advances.try_emplace({c, bold}, 0.0f);
    if (added) {
        int advance = 0;
        if (TTF_GlyphMetrics32(bold ? _bold : _regular, c, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            it->second = static_cast<float>(advance) / kReferenceSize;
    }
    return it->second * size;
}

float FontCache::Kerning(char32_t left, char32_t right, bool bold, float size) {
    if (!_regular) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(bold ? _bold : _regular, left, right)) /
           kReferenceSize * size;
}

float FontCache::Ascent(float size) const {
    return _regular ? _ascent * size : 0.8f * size;
}

// Negative, as it lies below the baseline; the fallback keeps that sign.
float FontCache::Descent(float size) const {
    return _regular ? _descent * size : -0.2f * size;
}

float FontCache::LineHeight(float size) const {
    return _regular ? _lineSkip * size : 1.2f * size;
}

// Once MaxSizedFonts faces are open, a new size closes them all instead of evicting one, so a
// returned pointer is good only until the next call. A face that fails to open is stored as null
// and not retried until the map is cleared.
TTF_Font* FontCache::Sized(bool bold, int pixelSize) {
    if (_sized.size() >= MaxSizedFonts && !_sized.contains({bold, pixelSize})) CloseSized();
    auto [it, added] = _sized.try_emplace({bold, pixelSize}, nullptr);
    if (added) it->second = Open(_file, pixelSize, bold);
    return it->second;
}

void FontCache::CloseSized() {
    for (auto& [key, font] : _sized)
        if (font) TTF_CloseFont(font);
    _sized.clear();
}

// Empties the atlas but keeps the texture object, so pointers to it stay valid while references
// returned by Glyph do not. Advances and sized fonts do not depend on the atlas and survive.
void FontCache::ResetAtlas() {
    if (_atlas) {
        std::fill(_atlas->mutablePixels().begin(), _atlas->mutablePixels().end(), 0);
        _atlas->Apply();
    }
    _glyphs.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    ++_generation;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. After a 30x40 and a 20x50
// glyph, placed at x 0 and 31, the next shelf starts at y 51. False means either that the atlas is
// full or that the glyph would not fit even an empty one.
bool FontCache::Place(int width, int height, int& outX, int& outY) {
    if (width + kPadding > kAtlasSize || height + kPadding > kAtlasSize) return false;
    if (_shelfX + width + kPadding > kAtlasSize) {
        _shelfY += _shelfHeight + kPadding;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + kPadding > kAtlasSize) return false;
    outX = _shelfX;
    outY = _shelfY;
    _shelfX += width + kPadding;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

// Rounds up to a multiple of the step. 25 has step 2 and gives 26, 50 has step 4 and gives 52, 100
// has step 8 and gives 104; 200 would give 208 and is capped at 192.
int FontCache::RasterSize(int pixelSize) {
    constexpr int exactUpTo = 24;
    if (pixelSize <= exactUpTo) return pixelSize;
    int step = 1;
    while (step * 16 <= pixelSize) // eight steps an octave: step = octave start / 8
        step *= 2;
    return std::min((pixelSize + step - 1) / step * step, MaxRasterSize);
}

const GlyphImage& FontCache::Glyph(char32_t c, bool bold, int pixelSize) {
    if (!_regular) {
        // The one box is resized on each call, so its size holds only until the next glyph is
        // asked for.
        _box.size = glm::vec2(0.5f, 0.7f) * static_cast<float>(pixelSize);
        return _box;
    }
    const Key key{c, bold, pixelSize};
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    // Rasterised before inserting, because a full atlas makes Rasterise clear the map. Glyphs
    // without a picture are stored too, so they are tried only once between resets.
    GlyphImage image = Rasterise(c, bold, pixelSize);
    return _glyphs.emplace(key, image).first->second;
}

Texture2D* FontCache::Atlas() {
    // Made on the first glyph: an engine that draws no text keeps no 4 MB of empty pixels.
    if (!_atlas) {
        _atlas = new Texture2D(kAtlasSize, kAtlasSize, "GlyphAtlas");
        std::fill(_atlas->mutablePixels().begin(), _atlas->mutablePixels().end(), 0);
    }
    return _atlas;
}

GlyphImage FontCache::Rasterise(char32_t c, bool bold, int pixelSize) {
    // Atlas() creates the texture if needed, which the direct uses of _atlas below rely on.
    GlyphImage image{Atlas(), {0, 0}, {0, 0}, {0, 0}};
    TTF_Font* font = Sized(bold, pixelSize);
    SDL_Surface* rendered =
        font ? TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255}) : nullptr;
    // RGBA32 fixes the byte order, so alpha is the fourth byte on any platform.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!surface) return image; // a glyph with no picture (a space) draws nothing
    int x = 0, y = 0;
    if (!Place(surface->w, surface->h, x, y)) {
        Debug::LogWarning("Text: the glyph atlas is full; starting it afresh.");
        ResetAtlas();
        // A second failure means the glyph is larger than the whole atlas; it is then returned
        // with size zero.
        if (!Place(surface->w, surface->h, x, y)) {
            SDL_FreeSurface(surface);
            return image;
        }
    }
    // Surface rows run from the top, the atlas's from the bottom; only the alpha carries the shape.
    std::vector<std::uint8_t>& pixels = _atlas->mutablePixels();
    for (int row = 0; row < surface->h; ++row) {
        // Rows are stepped by pitch, as SDL may pad them beyond four bytes a pixel.
        const auto* source = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch;
        std::uint8_t* target = &pixels[(static_cast<std::size_t>(y + surface->h - 1 - row) * kAtlasSize +
                                        static_cast<std::size_t>(x)) *
                                       4];
        for (int column = 0; column < surface->w; ++column) {
            // White texels let the vertex colour alone decide the text's colour.
            target[column * 4 + 0] = target[column * 4 + 1] = target[column * 4 + 2] = 255;
            target[column * 4 + 3] = source[column * 4 + 3];
        }
    }
    _atlas->Apply();
    const float atlasSize = kAtlasSize;
    image.uvMin = glm::vec2(x, y) / atlasSize;
    image.uvMax = glm::vec2(x + surface->w, y + surface->h) / atlasSize;
    image.size = glm::vec2(surface->w, surface->h);
    SDL_FreeSurface(surface);
    return image;
}

} // namespace Engine
