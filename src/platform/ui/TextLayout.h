#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class FontCache;
class Texture;

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a text is laid out; sizes in the text's units (canvas units, or points for world text).
struct TextSettings {
    float fontSize = 36.0f;
    /// The rectangle's size; wrapping and best fit need it.
    glm::vec2 box{0.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Break lines at spaces to fit the box's width.
    bool wrap = true;
    /// Use the largest size in [minSize, maxSize] at which the text fits the box.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    /// Read <b>...</b> and <color=#RRGGBB[AA]>...</color> tags.
    bool richText = false;
    /// Pixels per unit: the size glyphs are drawn at is fontSize times this.
    float pixelsPerUnit = 1.0f;

    bool operator==(const TextSettings&) const = default;
};

/// One glyph's rectangle (relative to the box's bottom-left corner) and picture; a glyph inside a
/// colour tag carries the tag's colour, the others take the text's colour when drawn.
struct PlacedGlyph {
    Rect area;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    const Texture* texture = nullptr;
    bool tagged = false;
    Color tagColor = Color::white;
};

/// A laid-out text: its glyphs, the size used and the extent of its lines.
class TextLayout {
public:
    /// Lays the text out again (the glyphs' pictures are fetched from the cache).
    void Build(FontCache& fonts, std::string_view text, const TextSettings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return _glyphs; }
    /// The size the text was laid out at (the best fit's pick).
    float fontSize() const { return _fontSize; }
    /// Width of the widest line and height of all lines.
    glm::vec2 extent() const { return _extent; }
    int lineCount() const { return static_cast<int>(_lines.size()); }

private:
    struct Character {
        char32_t code;
        bool bold;
        bool tagged;
        Color color;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };
    void Decode(std::string_view text, const TextSettings& settings);
    /// Breaks the characters into lines at this size; the widest line's width.
    float BreakLines(FontCache& fonts, float size, bool wrap, float width);
    float LineWidth(FontCache& fonts, std::size_t begin, std::size_t end, float size) const;
    void Place(FontCache& fonts, const TextSettings& settings);

    std::vector<Character> _characters;
    std::vector<Line> _lines;
    std::vector<PlacedGlyph> _glyphs;
    float _fontSize = 0.0f;
    glm::vec2 _extent{0.0f};
};

} // namespace Engine
