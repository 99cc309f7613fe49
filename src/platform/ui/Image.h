#pragma once
#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace Engine {

/// How an image covers its rectangle: stretched, 9-sliced (corners kept, edges and middle
/// stretched) or partly filled (bars, countdown rings).
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Drawn when there is no sprite: a plain rectangle, a rounded panel (9-sliced with cornerRadius),
/// a disc or a ring.
enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };

/// A picture on a canvas: a sprite (any 2D texture) or a built-in shape, tinted by its colour.
class Image final : public Graphic {
public:
    Ref<Texture2D> sprite;
    ImageShape shape = ImageShape::Rectangle;
    ImageType type = ImageType::Simple;
    /// Sliced: the sprite's unstretched borders in texels (left, bottom, right, top); one texel is
    /// one canvas unit.
    glm::vec4 spriteBorder{0.0f};
    /// RoundedRectangle: the corners' radius in canvas units.
    float cornerRadius = 24.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 to 1: the part shown.
    float fillAmount = 1.0f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Paint(const UIPaint& paint) override;

    template <class V> void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("shape", shape);
        v("type", type);
        v("spriteBorder", spriteBorder);
        v("cornerRadius", cornerRadius);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
    }

private:
    void PaintSliced(const UIPaint& paint, const Texture2D& texture, glm::vec4 border, float texelsPerUnit);
    void PaintFilled(const UIPaint& paint, const Texture* texture);
    void PaintRadial(const UIPaint& paint, const Texture* texture);
};

/// Any texture on a canvas (render textures included), with a part of it chosen by uvRect.
class RawImage final : public Graphic {
public:
    Ref<Texture> texture;
    /// x, y, width, height in texture coordinates.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Paint(const UIPaint& paint) override;

    template <class V> void Fields(V& v) {
        Graphic::Fields(v);
        v("texture", texture);
        v("uvRect", uvRect);
    }
};

} // namespace Engine
