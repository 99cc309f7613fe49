#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

/// What every text component holds: the string shown, its font size, its colour and how it is
/// laid out in its rectangle (alignment, wrapping at spaces, best fit). Drawn with the bundled
/// font; the layout is redone only when the text, a setting, the rectangle or the canvas scale
/// changes. Texts are not raycast targets unless told.
class TextBase : public Graphic {
public:
    ~TextBase() override;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text) { _text = text; }
    /// In points: canvas units on a canvas, a tenth of a metre in the scene.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float fontSize) { _fontSize = fontSize; }

    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    float lineSpacing = 1.0f;

    /// The layout for this many pixels per unit, redone if anything changed since the last call.
    const TextLayout& UpdateLayout(float pixelsPerUnit);
    /// Adds the text's glyphs, in its rectangle, to the frame.
    void Paint(const UIPaint& paint) override;
    /// Adds the glyphs of the last layout, placed by this matrix from the box's bottom-left corner.
    void PaintGlyphs(const UIPaint& paint, glm::vec2 boxMin) const;

    template <class V> void Fields(V& v) {
        v("text", _text);
        v("fontSize", _fontSize);
        Graphic::Fields(v);
        v("alignment", alignment);
        v("wrap", wrap);
        v("bestFit", bestFit);
        v("minSize", minSize);
        v("maxSize", maxSize);
        v("lineSpacing", lineSpacing);
    }

protected:
    TextBase();
    /// Styled kinds read rich-text tags.
    virtual bool richText() const { return false; }
    /// The box the text is laid out in (its rectangle's size on a canvas).
    virtual glm::vec2 layoutBox() const;

private:
    std::string _text;
    float _fontSize = 36.0f;
    TextLayout _layout;
    std::string _laidOutText;
    TextSettings _laidOutSettings;
    std::uint32_t _laidOutGeneration = 0;
};

} // namespace Engine
