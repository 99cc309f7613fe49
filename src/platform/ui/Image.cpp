/*
 * Paints canvas pictures as textured quads and triangles, and registers the image types and their
 * enums for reflection. Image::Paint settles the texture, a sprite or else a built-in shape, then
 * hands over to one of the fill or nine-slice painters or draws a single stretched quad. The
 * painters work in the element's own space and leave the step to screen pixels to UIPaint.
 * RawImage draws one quad with a chosen part of its texture.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/reflection/Reflect.h"
#include "platform/ui/Sprites.h"

TOV_COMPONENT(Engine::Image);
TOV_COMPONENT(Engine::RawImage);
TOV_ENUM(Engine::ImageType, {"Simple", Engine::ImageType::Simple}, {"Sliced", Engine::ImageType::Sliced},
         {"Filled", Engine::ImageType::Filled});
TOV_ENUM(Engine::FillMethod, {"Horizontal", Engine::FillMethod::Horizontal},
         {"Vertical", Engine::FillMethod::Vertical}, {"Radial360", Engine::FillMethod::Radial360});
TOV_ENUM(Engine::ImageShape, {"Rectangle", Engine::ImageShape::Rectangle},
         {"RoundedRectangle", Engine::ImageShape::RoundedRectangle}, {"Circle", Engine::ImageShape::Circle},
         {"Ring", Engine::ImageShape::Ring});

namespace Engine {
namespace {

constexpr int kRadialSegments = 64;

const Texture2D* ShapeTexture(ImageShape shape) {
    switch (shape) {
    case ImageShape::Rectangle:
        return Texture2D::white();
    case ImageShape::Ring:
        return Sprites::Ring();
    case ImageShape::RoundedRectangle:
    case ImageShape::Circle:
        break;
    }
    // A rounded rectangle also uses the disc: nine-slicing puts one quarter of it in each corner.
    return Sprites::Circle();
}

/// Fits two borders into a length, shrinking both alike when they do not fit.
void FitBorders(float length, float& low, float& high) {
    // Borders of 20 and 40 in a length of 30 become 10 and 20. The test for a positive total keeps
    // the division valid.
    const float total = low + high;
    if (total > length && total > 0) {
        low *= length / total;
        high *= length / total;
    }
}

} // namespace

void Image::Paint(const UIPaint& paint) {
    const Rect area = rectTransform()->rect();
    const glm::vec4 drawn = DrawnColor(paint.alpha);
    // Beyond saving work, this keeps PaintRadial from dividing by an empty area's size.
    if (drawn.w <= 0.0f || area.size.x <= 0.0f || area.size.y <= 0.0f) return;
    const Texture2D* texture = sprite ? sprite.get() : ShapeTexture(shape);
    // Tested before the rounded shape, so a filled image is not nine-sliced.
    if (type == ImageType::Filled) {
        if (fillMethod == FillMethod::Radial360)
            PaintRadial(paint, texture);
        else
            PaintFilled(paint, texture);
    } else if (!sprite && shape == ImageShape::RoundedRectangle) {
        // Borders of half the texture leave no middle texels, so the disc's centre lines are
        // stretched between the corners. With a 128 texel disc and radius 24, 64 texels at 64/24
        // texels a unit cover 24 units. The lower limit on the radius avoids dividing by zero.
        const float half = static_cast<float>(texture->width()) * 0.5f;
        PaintSliced(paint, *texture, glm::vec4(half), half / std::max(cornerRadius, 1e-3f));
    } else if (type == ImageType::Sliced && sprite) {
        PaintSliced(paint, *sprite, spriteBorder, 1.0f);
    } else {
        paint.Quad(texture, area, {0, 0}, {1, 1}, drawn);
    }
}

void Image::PaintSliced(const UIPaint& paint, const Texture2D& texture, glm::vec4 border,
                        float texelsPerUnit) {
    const Rect area = rectTransform()->rect();
    const glm::vec2 texels(texture.width(), texture.height());
    // Only the borders in units are shrunk to fit; the texture coordinates below use the full
    // ones, so a squeezed corner still shows its whole picture.
    glm::vec4 units = border / texelsPerUnit;
    FitBorders(area.size.x, units.x, units.z);
    FitBorders(area.size.y, units.y, units.w);
    const float xs[4] = {area.min.x, area.min.x + units.x, area.max().x - units.z, area.max().x};
    const float ys[4] = {area.min.y, area.min.y + units.y, area.max().y - units.w, area.max().y};
    const float us[4] = {0.0f, border.x / texels.x, 1.0f - border.z / texels.x, 1.0f};
    const float vs[4] = {0.0f, border.y / texels.y, 1.0f - border.w / texels.y, 1.0f};
    const glm::vec4 drawn = DrawnColor(paint.alpha);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect cell{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            // Borders of zero, or ones that use up the whole length, leave empty cells.
            if (cell.size.x <= 0.0f || cell.size.y <= 0.0f) continue;
            paint.Quad(&texture, cell, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, drawn);
        }
}

// Cuts the rectangle and its texture coordinates by the same fraction, so the picture is cropped,
// not squeezed. At width 200, amount 0.25 and origin 1, the left edge moves by 150 and u runs from
// 0.75 to 1.
void Image::PaintFilled(const UIPaint& paint, const Texture* texture) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    Rect area = rectTransform()->rect();
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    const glm::length_t axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float full = area.size[axis];
    area.size[axis] = full * amount;
    if (fillOrigin == 1) {
        area.min[axis] += full * (1.0f - amount);
        uvMin[axis] = 1.0f - amount;
    } else {
        uvMax[axis] = amount;
    }
    paint.Quad(texture, area, uvMin, uvMax, DrawnColor(paint.alpha));
}

// Draws a fan of triangles around the centre, each sharing an edge point with the one before.
void Image::PaintRadial(const UIPaint& paint, const Texture* texture) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Rect area = rectTransform()->rect();
    const glm::vec2 centre = area.center(), half = area.size * 0.5f;
    // Angle 0 points right and grows counter-clockwise, so origin 0 (bottom) maps to three quarter
    // turns, 1 to none, 2 to one and 3 to two.
    const float start = glm::half_pi<float>() * static_cast<float>((std::clamp(fillOrigin, 0, 3) + 3) % 4);
    const float sweep = glm::two_pi<float>() * amount * (fillClockwise ? -1.0f : 1.0f);
    // A full turn takes 64 triangles and a quarter 16; rounding up gives even a sliver one.
    const int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * amount)));
    // Rays from the centre to the rectangle's edge.
    auto edge = [&](int i) {
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // The nearer of the vertical and horizontal sides ends the ray: with half sizes 50 and 20,
        // a 45 degree ray stops at (20, 20). The large value stands for a side the ray runs
        // parallel to.
        const float reach = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                                     std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return centre + d * reach;
    };
    // Taken from the position in the rectangle, so the picture stays in place as the fill changes.
    auto uv = [&](glm::vec2 p) { return (p - area.min) / area.size; };
    const glm::vec4 drawn = DrawnColor(paint.alpha);
    glm::vec2 previous = edge(0);
    for (int i = 1; i <= segments; ++i) {
        const glm::vec2 next = edge(i);
        const glm::vec2 points[3] = {centre, previous, next};
        const glm::vec2 uvs[3] = {uv(centre), uv(previous), uv(next)};
        paint.Triangle(texture, points, uvs, drawn);
        previous = next;
    }
}

void RawImage::Paint(const UIPaint& paint) {
    const glm::vec4 drawn = DrawnColor(paint.alpha);
    if (drawn.w <= 0.0f) return;
    // Without a texture, a plain rectangle in the drawn colour appears.
    const Texture* shown = texture ? texture.get() : Texture2D::white();
    // uvRect holds a size, while Quad takes two corners: (0.25, 0, 0.5, 1) becomes (0.25, 0) to
    // (0.75, 1).
    paint.Quad(shown, rectTransform()->rect(), {uvRect.x, uvRect.y},
               {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, drawn);
}

} // namespace Engine
