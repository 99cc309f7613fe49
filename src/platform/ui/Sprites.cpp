/*
 * Builds white textures whose shape lies in the alpha channel. Circle and Ring each draw theirs on
 * the first call and hand the same pointer to later callers, who therefore must not delete it.
 */
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace Engine::Sprites {
namespace {

constexpr int kSize = 128;

/// Coverage of a pixel by the band between two radii, with a one-pixel soft edge.
Texture2D* Band(float inner, const char* name) {
    auto* texture = new Texture2D(kSize, kSize, name);
    const float outer = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - outer, y + 0.5f - outer);
            const float alpha = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f);
            // A disc skips the inner ramp, which would fade its centre: the middle pixels lie 0.71
            // from it and would get alpha 0.71.
            texture->SetPixel(x, y,
                              Color::white.WithAlpha(inner > 0 ? alpha : std::clamp(outer - d, 0.0f, 1.0f)));
        }
    return texture;
}

} // namespace

Texture2D* Circle() {
    static Texture2D* texture = Band(0.0f, "Circle");
    return texture;
}

Texture2D* Ring() {
    static Texture2D* texture = Band(kSize * 0.5f * 0.8f, "Ring");
    return texture;
}

} // namespace Engine::Sprites
