/*
 * Maps a linear time fraction to eased progress and converts curves to and from their names.
 * Evaluate settles both ends itself and passes only fractions strictly between 0 and 1 to
 * EvaluateInside, so the formulas there need not hit 0 and 1 exactly. Several in-out curves are
 * built from their in-curve by InOut. The name table is indexed by enumerator value, so its order
 * must follow the enum.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// InOut halves the height of each half, overshoot included. The larger factor brings the overshoot
// back to about 10% of the range, which is what kBack gives InBack.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;      // period 0.3
constexpr float kElasticInOut = 2.0f * kPi / 4.5f; // period 0.45

// Four parabolas of equal curvature, each shifted and lifted so that neighbours meet at height 1.
// At t = 1 the last one gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in-curve: the in-curve on the first half, its mirror on the second.
template <class In> float InOut(float t, In in) {
    // The mirrored argument runs from 1 back to 0. With a square in-curve, t = 0.25 gives 0.5^2 /
    // 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Power(float t, int n) {
    float r = t;
    // Starts at 1 because r already holds one factor: n = 3 multiplies twice.
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}

float EvaluateInside(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return Power(t, 2);
    case Ease::OutQuad:
        // An out-curve is the in-curve run backwards from the end: t = 0.5 gives 1 - 0.25 = 0.75.
        return 1.0f - Power(1.0f - t, 2);
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return Power(x, 2); });
    case Ease::InCubic:
        return Power(t, 3);
    case Ease::OutCubic:
        return 1.0f - Power(1.0f - t, 3);
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart:
        return Power(t, 4);
    case Ease::OutQuart:
        return 1.0f - Power(1.0f - t, 4);
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InQuint:
        return Power(t, 5);
    case Ease::OutQuint:
        return 1.0f - Power(1.0f - t, 5);
    case Ease::InOutQuint:
        return InOut(t, [](float x) { return Power(x, 5); });
    case Ease::InExpo:
        // At t = 0 this formula gives 2^-10, about 0.001, so the exact 0 has to come from
        // Evaluate.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1.0f + (kBack + 1.0f) * Power(t - 1.0f, 3) + kBack * Power(t - 1.0f, 2);
    case Ease::InOutBack:
        return InOut(t, [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; });
    case Ease::InElastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                   : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f +
                         1.0f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // Reached only by a value that is no enumerator, which then runs linearly.
    return t;
}

constexpr const char* kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
// Derived from the last enumerator, so an ease added after InOutBounce must be named here as well
// as in kNames.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kEaseCount, "one name per ease");

} // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f; // NaN too
    if (t >= 1.0f) return 1.0f;
    return EvaluateInside(ease, t);
}

const char* ToString(Ease ease) {
    int index = static_cast<int>(ease);
    // The range check keeps an integer cast to Ease from reading outside the table.
    return index >= 0 && index < kEaseCount ? kNames[index] : "?";
}

// The match is exact and case-sensitive. The "?" that ToString falls back to is not in the table,
// so it gives none.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace Engine
