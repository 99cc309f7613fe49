/*
 * Turns a string into positioned glyph quads in a box whose origin is its bottom-left corner.
 * Build runs three stages that feed each other: Decode fills _characters, BreakLines cuts them
 * into index ranges in _lines, and Place makes _glyphs from both at _fontSize. Best fit repeats
 * only the line breaking, at falling sizes. Each stage clears its own output first, so a layout
 * can be rebuilt, but the stages must run in this order.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/ui/FontCache.h"

namespace Engine {
namespace {

/// The next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits: for 0xC3 0xA9 it leaves 0xC3 & 0x1F = 3, and
    // the loop makes 3 * 64 + 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded afresh as the next character. The
        // lead byte already was, so the caller's loop still advances.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < hex.size() / 2; ++c) {
        unsigned value = 0;
        for (char digit : hex.substr(c * 2, 2)) {
            const int v = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0'
                          : (digit >= 'a' && digit <= 'f')                ? digit - 'a' + 10
                          : (digit >= 'A' && digit <= 'F')                ? digit - 'A' + 10
                                                                          : -1;
            if (v < 0) return false;
            value = value * 16 + static_cast<unsigned>(v);
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    // Written only once the digits have parsed, so a failed parse leaves out untouched. Six digits
    // keep alpha at 1.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

/// Horizontal (0, 0.5, 1) and vertical (1 top, 0.5, 0 bottom) placement of an anchor.
glm::vec2 AnchorFractions(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace

void TextLayout::Decode(std::string_view text, const TextSettings& settings) {
    _characters.clear();
    bool bold = false;
    // A stack, so closing an inner colour brings back the outer one; bold is a plain flag that one
    // closing tag clears.
    std::vector<Color> colors;
    std::size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                Color color;
                bool known = true;
                if (tag == "b")
                    bold = true;
                else if (tag == "/b")
                    bold = false;
                else if (tag == "/color" && !colors.empty())
                    colors.pop_back();
                else if (tag.starts_with("color=#") && ParseHexColor(tag.substr(7), color))
                    colors.push_back(color);
                else
                    known = false;
                // A tag not recognised, such as a bad colour or a closing colour tag with none
                // open, falls through and is shown as ordinary characters.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const bool tagged = !colors.empty();
        _characters.push_back({NextCodePoint(text, i), bold, tagged, tagged ? colors.back() : Color::white});
    }
}

float TextLayout::LineWidth(FontCache& fonts, std::size_t begin, std::size_t end, float size) const {
    float width = 0.0f;
    for (std::size_t k = begin; k < end; ++k) {
        width += fonts.Advance(_characters[k].code, _characters[k].bold, size);
        if (k + 1 < end)
            width += fonts.Kerning(_characters[k].code, _characters[k + 1].code, _characters[k].bold, size);
    }
    return width;
}

float TextLayout::BreakLines(FontCache& fonts, float size, bool wrap, float width) {
    _lines.clear();
    float widest = 0.0f;
    auto finish = [&](std::size_t begin, std::size_t end) {
        const float w = LineWidth(fonts, begin, end, size);
        widest = std::max(widest, w);
        _lines.push_back({begin, end, w});
    };
    std::size_t begin = 0;
    std::size_t lastSpace = std::string::npos;
    float penX = 0.0f;
    for (std::size_t k = 0; k < _characters.size(); ++k) {
        const char32_t code = _characters[k].code;
        if (code == '\n') {
            finish(begin, k);
            begin = k + 1;
            lastSpace = std::string::npos;
            penX = 0.0f;
            continue;
        }
        if (code == ' ') lastSpace = k;
        penX += fonts.Advance(code, _characters[k].bold, size);
        // With characters 10 units wide and a width of 35, "aa bb" passes the limit at the first
        // b: the line ends before the space, the next starts after it and penX restarts at 10. A
        // word with no earlier space on its line is left to overflow, and a space at the line's
        // start makes no break.
        if (wrap && penX > width && lastSpace != std::string::npos && lastSpace > begin) {
            finish(begin, lastSpace);
            begin = lastSpace + 1;
            lastSpace = std::string::npos;
            penX = LineWidth(fonts, begin, k + 1, size);
        }
    }
    // Runs even for empty text, so there is at least one line and the block height counts it.
    finish(begin, _characters.size());
    return widest;
}

void TextLayout::Place(FontCache& fonts, const TextSettings& settings) {
    _glyphs.clear();
    const float size = _fontSize;
    const float lineHeight = fonts.LineHeight(size) * settings.lineSpacing;
    const glm::vec2 fractions = AnchorFractions(settings.alignment);
    const float blockHeight = lineHeight * static_cast<float>(_lines.size());
    // The top of the block: flush with the top, centred, or flush with the bottom.
    const float top = settings.box.y - (settings.box.y - blockHeight) * (1.0f - fractions.y);
    const int pixelSize =
        FontCache::RasterSize(std::max(1, static_cast<int>(std::lround(size * settings.pixelsPerUnit))));
    // Scales raster pixels back to layout units, so a quad's size follows the font size whatever
    // raster size was picked: size 20 from a 40-pixel raster gives 0.5.
    const float unitsPerPixel = size / static_cast<float>(pixelSize);
    for (std::size_t n = 0; n < _lines.size(); ++n) {
        const Line& line = _lines[n];
        const float baseline = top - lineHeight * static_cast<float>(n) - fonts.Ascent(size);
        // Each line is aligned on its own: a 120-unit line centred in a 200-unit box starts at 40.
        float penX = (settings.box.x - line.width) * fractions.x;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Character& c = _characters[k];
            const GlyphImage& image = fonts.Glyph(c.code, c.bold, pixelSize);
            if (image.size.x > 0.0f && image.texture) {
                const glm::vec2 extent = image.size * unitsPerPixel;
                const float bottom =
                    image.texture == fonts.atlas() ? baseline + fonts.Descent(size) : baseline;
                _glyphs.push_back(
                    {{{penX, bottom}, extent}, image.uvMin, image.uvMax, image.texture, c.tagged, c.color});
            }
            // Must add the same advances and kerning as LineWidth, or the glyphs would no longer
            // span the line.width used for alignment.
            penX += fonts.Advance(c.code, c.bold, size);
            if (k + 1 < line.end) penX += fonts.Kerning(c.code, _characters[k + 1].code, c.bold, size);
        }
    }
}

void TextLayout::Build(FontCache& fonts, std::string_view text, const TextSettings& settings) {
    Decode(text, settings);
    _fontSize = settings.fontSize;
    float widest = BreakLines(fonts, _fontSize, settings.wrap, settings.box.x);
    if (settings.bestFit) {
        // The largest whole size that fits, from the top of the range down.
        for (float size = std::floor(settings.maxSize); size >= settings.minSize; size -= 1.0f) {
            // The loop leaves _fontSize, _lines and widest from the same pass. If no size fits,
            // the last one tried stays: a range of 10 to 40.5 starts at 40 and ends at 10. If
            // maxSize rounds down below minSize, nothing is tried and the first pass at fontSize
            // stands.
            _fontSize = size;
            widest = BreakLines(fonts, size, settings.wrap, settings.box.x);
            const float height =
                fonts.LineHeight(size) * settings.lineSpacing * static_cast<float>(_lines.size());
            if (widest <= settings.box.x && height <= settings.box.y) break;
        }
    }
    _extent = {widest,
               fonts.LineHeight(_fontSize) * settings.lineSpacing * static_cast<float>(_lines.size())};
    Place(fonts, settings);
}

} // namespace Engine
