#pragma once
#include <limits>

namespace Engine {

/// Float helpers with the engine's conventions. Angles in degrees unless a name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal, about 1.4e-45).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float value);
    /// Round, as an int. NaN gives 0; values beyond the int range give its nearest end.
    static int RoundToInt(float value);
    static int CeilToInt(float value);
    static int FloorToInt(float value);

    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    /// Below min gives min, else above max gives max.
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    /// True when |a - b| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
    static bool Approximately(float a, float b);
    /// current moved towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);
    /// t wrapped into [0, length].
    static float Repeat(float t, float length);
    /// t bouncing between 0 and length.
    static float PingPong(float t, float length);
    /// Hermite blend from `from` to `to` by t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    /// The shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
};

} // namespace Engine
