/*
 * Implements scalar rounding, blending, wrapping and comparison without any stored state. The int
 * conversions compute in double and share one saturating cast. The blends limit t through Clamp01,
 * and the angle and bounce helpers are built on Repeat.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Casting NaN or an out-of-range double to int is undefined, so those cases return first; NaN
// needs its own test because it fails both comparisons.
int ToIntSaturated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The floor's parity decides a tie: -2.5 has floor -3 and rest 0.5, and -3 is odd, so the result
// is -2.
double RoundHalfToEven(double value) {
    double lower = std::floor(value);
    double rest = value - lower;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(lower, 2.0) != 0.0)) return lower + 1.0;
    return lower;
}

} // namespace

float Mathf::Round(float value) {
    return static_cast<float>(RoundHalfToEven(value));
}

int Mathf::RoundToInt(float value) {
    return ToIntSaturated(RoundHalfToEven(value));
}

int Mathf::CeilToInt(float value) {
    return ToIntSaturated(std::ceil(static_cast<double>(value)));
}

int Mathf::FloorToInt(float value) {
    return ToIntSaturated(std::floor(static_cast<double>(value)));
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. Reversed bounds work: a = 10, b = 0, value = 2.5 gives 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term keeps the limit above zero, without which 0 and 0 would fail the strict
    // comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::Repeat(float t, float length) {
    // floor rounds down, so negative t wraps upward: -30 with length 360 gives 330. Clamp catches
    // rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One period is there and back: t = 7 with length 5 gives 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // The upper half turn becomes negative: from 10 to 350 wraps to 340, then gives -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

} // namespace Engine
