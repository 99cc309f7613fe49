#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/EngineSystem.h"
#include <glm/glm.hpp>

struct _TTF_Font;

namespace Engine {

class Texture;
class Texture2D;

/// A glyph's picture: where it sits in its texture and its size in pixels.
struct GlyphImage {
    const Texture* texture = nullptr;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 size{0.0f};
};

/// The text system of the running engine (a system of the frame loop): one TTF font (DejaVu Sans Bold,
/// bundled in assets/fonts) read with SDL2_ttf, its metrics, and a glyph atlas that glyphs are drawn into on
/// first use at each pixel size. Works without a display. A font that cannot be read is one
/// logged error; texts then measure with fixed boxes and draw magenta blocks.
class FontCache final : public EngineSystem {
public:
    /// The bundled font's path.
    static std::string DefaultFontFile();

    explicit FontCache(const std::string& fontFile = DefaultFontFile());
    ~FontCache() override;
    const char* name() const override { return "the text system"; }

    /// The running engine's text system; null when there is none.
    static FontCache* Get();

    bool fontLoaded() const { return _regular != nullptr; }

    // Metrics for text of this size (units: whatever the size is in).
    float Advance(char32_t c, bool bold, float size);
    float Kerning(char32_t left, char32_t right, bool bold, float size);
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;

    /// The pixel size glyphs of this on-screen size are drawn at: exact up to 24 pixels, above that
    /// the next of eight steps an octave (at most about 12 % larger), so text whose size keeps
    /// changing (world texts as the camera moves, tweened sizes) draws from a few sizes instead of
    /// filling the atlas with a new one every frame. Never above MaxRasterSize: larger text (a digit
    /// zooming in) draws its glyphs magnified, as one glyph at each size up to 400 pixels filled the atlas.
    static int RasterSize(int pixelSize);
    static constexpr int MaxRasterSize = 192;
    /// The glyph drawn at this pixel size, put in the atlas on first use.
    const GlyphImage& Glyph(char32_t c, bool bold, int pixelSize);
    /// Bumped whenever the atlas filled up and was started afresh: layouts made before are stale.
    std::uint32_t generation() const { return _generation; }
    /// Fonts open at their own pixel sizes; at most MaxSizedFonts, so text that keeps changing size
    /// (scaled, tweened) does not keep opening fonts.
    std::size_t sizedFonts() const { return _sized.size(); }
    static constexpr std::size_t MaxSizedFonts = 16;
    const Texture2D* atlas() const { return _atlas; }

private:
    using Key = std::tuple<char32_t, bool, int>;
    _TTF_Font* Sized(bool bold, int pixelSize);
    bool Place(int width, int height, int& outX, int& outY);
    void CloseSized();
    Texture2D* Atlas();
    void ResetAtlas();
    GlyphImage Rasterise(char32_t c, bool bold, int pixelSize);

    bool _startedTtf = false;
    std::string _file;
    _TTF_Font* _regular = nullptr;
    _TTF_Font* _bold = nullptr;
    float _ascent = 0, _descent = 0, _lineSkip = 0;
    std::map<std::pair<bool, int>, _TTF_Font*> _sized;
    std::map<std::pair<char32_t, bool>, float> _advances;
    std::map<Key, GlyphImage> _glyphs;
    Texture2D* _atlas = nullptr;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    std::uint32_t _generation = 0;
    GlyphImage _box;
};

} // namespace Engine
