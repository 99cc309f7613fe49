/*
 * Blends two colours; Lerp only limits t, then shares the component-wise arithmetic of
 * LerpUnclamped.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

namespace Engine {

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}

} // namespace Engine
