/*
 * Keeps a text component's layout up to date and draws it. Paint passes the canvas scale to
 * UpdateLayout, which rebuilds only when its inputs differ from those of the last build, and
 * PaintGlyphs then turns the stored glyphs into quads. PaintGlyphs does no layout itself, so
 * UpdateLayout has to run before it. The list of enabled WorldText objects is also kept here.
 */
#include "platform/ui/TextBase.h"

#include <algorithm>

#include "platform/reflection/Reflect.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

// Registered here, beside the base's out-of-line destructor, so that any use of a text kind links
// the registrations of all three.
TOV_COMPONENT(Engine::Text);
TOV_COMPONENT(Engine::StyledText);
TOV_COMPONENT(Engine::WorldText);
TOV_ENUM(Engine::TextAnchor, {"UpperLeft", Engine::TextAnchor::UpperLeft},
         {"UpperCenter", Engine::TextAnchor::UpperCenter}, {"UpperRight", Engine::TextAnchor::UpperRight},
         {"MiddleLeft", Engine::TextAnchor::MiddleLeft}, {"MiddleCenter", Engine::TextAnchor::MiddleCenter},
         {"MiddleRight", Engine::TextAnchor::MiddleRight}, {"LowerLeft", Engine::TextAnchor::LowerLeft},
         {"LowerCenter", Engine::TextAnchor::LowerCenter}, {"LowerRight", Engine::TextAnchor::LowerRight});

namespace Engine {

TextBase::TextBase() {
    SetRaycastTarget(false);
}

TextBase::~TextBase() = default;

namespace {
std::vector<WorldText*>& LiveWorldTexts() {
    static std::vector<WorldText*> texts;
    return texts;
}
} // namespace

const std::vector<WorldText*>& WorldText::allWorldTexts() {
    return LiveWorldTexts();
}

void WorldText::OnEnable() {
    LiveWorldTexts().push_back(this);
}

void WorldText::OnDisable() {
    std::vector<WorldText*>& texts = LiveWorldTexts();
    texts.erase(std::remove(texts.begin(), texts.end(), this), texts.end());
}

glm::vec2 TextBase::layoutBox() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->rect().size : glm::vec2(0.0f);
}

const TextLayout& TextBase::UpdateLayout(float pixelsPerUnit) {
    FontCache* fonts = FontCache::Get();
    // Without a font cache the previous layout is returned, empty if none was built, and the next
    // call tries again.
    if (!fonts) return _layout;
    TextSettings settings;
    settings.fontSize = _fontSize;
    settings.box = layoutBox();
    settings.alignment = alignment;
    // A box without width would break lines at the spaces and shrink best fit to its smallest
    // size, so both are switched off.
    settings.wrap = wrap && settings.box.x > 0.0f;
    settings.bestFit = bestFit && settings.box.x > 0.0f;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText();
    settings.pixelsPerUnit = pixelsPerUnit;
    // The font generation counts as an input because placed glyphs hold textures and uv ranges
    // taken from the cache.
    if (settings == _laidOutSettings && _text == _laidOutText && fonts->generation() == _laidOutGeneration)
        return _layout;
    _layout.Build(*fonts, _text, settings);
    _laidOutSettings = settings;
    _laidOutText = _text;
    _laidOutGeneration = fonts->generation();
    return _layout;
}

void TextBase::PaintGlyphs(const UIPaint& paint, glm::vec2 boxMin) const {
    const glm::vec4 drawn = DrawnColor(paint.alpha);
    for (const PlacedGlyph& glyph : _layout.glyphs()) {
        // A tag's colour replaces the drawn colour but is still scaled by the drawn alpha, so
        // tagged words fade with the rest.
        const Color tagged = glyph.tagColor * tint;
        const glm::vec4 color =
            glyph.tagged ? glm::vec4(tagged.r, tagged.g, tagged.b, tagged.a * drawn.w) : drawn;
        paint.Quad(glyph.texture, {boxMin + glyph.area.min, glyph.area.size}, glyph.uvMin, glyph.uvMax,
                   color);
    }
}

void TextBase::Paint(const UIPaint& paint) {
    // Returning before the layout spares empty or fully transparent text the work of building one.
    if (_text.empty() || DrawnColor(paint.alpha).w <= 0.0f) return;
    UpdateLayout(paint.scale);
    PaintGlyphs(paint, rectTransform()->rect().min);
}

} // namespace Engine
