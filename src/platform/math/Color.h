/*
 * Holds a colour as four plain floats with constexpr arithmetic, so blends and tints read as
 * ordinary expressions. The operators treat alpha like the other components, and nothing clamps a
 * result, so sums may leave [0, 1]. Both blends are built from these operators.
 */
#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// An RGBA colour, linear floats nominally in [0, 1]. Default-constructed: all zero (clear).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Only declared here and defined after the struct, since a constexpr member of type Color
    // needs the complete type.
    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    /// a + (b - a) * t per component, t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    // A t outside [0, 1] extrapolates: black to white at 1.5 gives 1.5 in r, g and b.
    static Color LerpUnclamped(Color a, Color b, float t);

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static constexpr Color FromVec4(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha is subtracted too: white - red gives (0, 1, 1, 0).
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Component-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Exact float comparison, alpha included; a NaN component makes a colour unequal even to
    // itself.
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Differs from a full red and green mix: g is a little under 1 and b a little above 0.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace Engine
