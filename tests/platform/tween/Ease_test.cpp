/*
 * Compares the engine's easing curves with a second, independent set of formulas. Reference
 * computes the expected value in double precision and Evaluate supplies the engine's float result.
 * Inside the range the two must agree closely; at the ends the engine is held to exact 0 and 1,
 * which some of the reference formulas miss. Loops over all eases rely on the enum being numbered
 * from 0 without gaps.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using Engine::Ease;

namespace {

// Penner's original formulations (time, begin, change, duration), used with b = 0, c = 1, d = 1: a
// different algebra from the engine's, so a slip in either shows.
constexpr double PI = 3.14159265358979323846;
// Strength of the overshoot in the Back curves: InBack is negative while u < s / (s + 1), about
// 0.63.
constexpr double S = 1.70158;

// Four parabolas joined at the height 1. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1/2.75. The later ones are centred on 1.5, 2.25 and 2.625 over 2.75, with low points at .75,
// .9375 and .984375 that rise back to 1 at their edges.
double OutBounce(double t, double b, double c, double d) {
    t /= d;
    if (t < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75)) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < (2.5 / 2.75)) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + .9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + .984375) + b;
}
// OutBounce turned around in both time and value, so at 0.5 it gives 1 - 0.765625 = 0.234375.
double InBounce(double t, double b, double c, double d) {
    return c - OutBounce(d - t, 0, c, d) + b;
}

double Reference(Ease ease, double time) {
    const double b = 0, c = 1, d = 1;
    const double u = time / d;       // t /= d
    const double h = time / (d / 2); // t /= d / 2
    const double v = u - 1;          // t = t / d - 1
    const double w = h - 2;          // in-out second half: t -= 2
    // InOutBack uses a larger overshoot factor than the one-sided Back curves.
    const double s = S, s2 = S * 1.525;
    switch (ease) {
    case Ease::Linear:
        return c * time / d + b;
    case Ease::InSine:
        return -c * std::cos(u * (PI / 2)) + c + b;
    case Ease::OutSine:
        return c * std::sin(u * (PI / 2)) + b;
    case Ease::InOutSine:
        return -c / 2 * (std::cos(PI * u) - 1) + b;
    case Ease::InQuad:
        return c * u * u + b;
    case Ease::OutQuad:
        return -c * u * (u - 2) + b;
    case Ease::InOutQuad:
        if (h < 1) return c / 2 * h * h + b;
        return -c / 2 * ((h - 1) * (h - 3) - 1) + b;
    case Ease::InCubic:
        return c * u * u * u + b;
    case Ease::OutCubic:
        return c * (v * v * v + 1) + b;
    case Ease::InOutCubic:
        if (h < 1) return c / 2 * h * h * h + b;
        return c / 2 * (w * w * w + 2) + b;
    case Ease::InQuart:
        return c * u * u * u * u + b;
    case Ease::OutQuart:
        return -c * (v * v * v * v - 1) + b;
    case Ease::InOutQuart:
        if (h < 1) return c / 2 * h * h * h * h + b;
        return -c / 2 * (w * w * w * w - 2) + b;
    case Ease::InQuint:
        return c * u * u * u * u * u + b;
    case Ease::OutQuint:
        return c * (v * v * v * v * v + 1) + b;
    case Ease::InOutQuint:
        if (h < 1) return c / 2 * h * h * h * h * h + b;
        return c / 2 * (w * w * w * w * w + 2) + b;
    case Ease::InExpo:
        // Gives 2^-10, about 0.001, at time 0 instead of 0, and OutExpo misses 1 by as much at its
        // end. That is why the comparison samples stay away from the ends.
        return c * std::pow(2, 10 * (u - 1)) + b;
    case Ease::OutExpo:
        return c * (-std::pow(2, -10 * u) + 1) + b;
    case Ease::InOutExpo:
        if (h < 1) return c / 2 * std::pow(2, 10 * (h - 1)) + b;
        return c / 2 * (-std::pow(2, -10 * (h - 1)) + 2) + b;
    case Ease::InCirc:
        return -c * (std::sqrt(1 - u * u) - 1) + b;
    case Ease::OutCirc:
        return c * std::sqrt(1 - v * v) + b;
    case Ease::InOutCirc:
        if (h < 1) return -c / 2 * (std::sqrt(1 - h * h) - 1) + b;
        return c / 2 * (std::sqrt(1 - w * w) + 1) + b;
    case Ease::InBack:
        return c * u * u * ((s + 1) * u - s) + b;
    case Ease::OutBack:
        return c * (v * v * ((s + 1) * v + s) + 1) + b;
    case Ease::InOutBack:
        if (h < 1) return c / 2 * (h * h * ((s2 + 1) * h - s2)) + b;
        return c / 2 * (w * w * ((s2 + 1) * w + s2) + 2) + b;
    case Ease::InElastic: {
        // Shifting by a quarter period puts the sine at -1 when t is 0, so the curve ends at
        // exactly 1. OutElastic uses the same shift to begin at 0.
        const double p = d * .3, shift = p / 4, t = u - 1;
        return -(c * std::pow(2, 10 * t) * std::sin((t * d - shift) * (2 * PI) / p)) + b;
    }
    case Ease::OutElastic: {
        const double p = d * .3, shift = p / 4;
        return c * std::pow(2, -10 * u) * std::sin((u * d - shift) * (2 * PI) / p) + c + b;
    }
    case Ease::InOutElastic: {
        // The longer period goes with h, which covers two units instead of one. Both branches give
        // 0.5 at h = 1, so the halves meet.
        const double p = d * (.3 * 1.5), shift = p / 4, t = h - 1;
        if (h < 1) return -.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - shift) * (2 * PI) / p)) + b;
        return c * std::pow(2, -10 * t) * std::sin((t * d - shift) * (2 * PI) / p) * .5 + c + b;
    }
    case Ease::InBounce:
        return InBounce(time, b, c, d);
    case Ease::OutBounce:
        return OutBounce(time, b, c, d);
    case Ease::InOutBounce:
        // The first half is InBounce at double speed and half height; the second is OutBounce
        // treated alike and raised by one half.
        if (time < d / 2) return InBounce(time * 2, 0, c, d) * .5 + b;
        return OutBounce(time * 2 - d, 0, c, d) * .5 + c * .5 + b;
    }
    // Reached for a value with no case above. NaN is near to nothing, so an ease without a
    // reference formula fails the comparison.
    return std::numeric_limits<double>::quiet_NaN();
}

// Holds while InOutBounce is the last enumerator; an ease added after it would be left out of the
// loops below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryEaseMatchesItsFormulaInside) {
    // 0.5 tests the switch between the halves of the in-out curves, and the others fall on both
    // sides of it.
    const double samples[] = {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9};
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        for (double t : samples)
            EXPECT_NEAR(Engine::Evaluate(ease, static_cast<float>(t)), Reference(ease, t), 2e-5)
                << Engine::ToString(ease) << " at " << t;
    }
}

// Fixed numbers that depend on neither set of formulas. InBack at 0.5 is 0.25 * (2.70158 * 0.5 -
// 1.70158) = -0.0876975, and OutBack mirrors it to 1.0876975. OutBounce falls into its second arc:
// 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
TEST(EaseTest, KnownValues) {
    EXPECT_FLOAT_EQ(Engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Engine::Evaluate(Ease::OutBounce, 0.5f), 0.765625f);
    EXPECT_NEAR(Engine::Evaluate(Ease::InBack, 0.5f), -0.0876975f, 1e-6f);
    EXPECT_NEAR(Engine::Evaluate(Ease::OutBack, 0.5f), 1.0876975f, 1e-6f);
    EXPECT_FLOAT_EQ(Engine::Evaluate(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_EQ(Engine::DefaultEase, Ease::OutQuad);
}

TEST(EaseTest, EndsAreExactAndTimeIsClamped) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        // Compared without tolerance, so a finished tween lands on its target value and not beside
        // it.
        EXPECT_EQ(Engine::Evaluate(ease, 0.0f), 0.0f) << Engine::ToString(ease);
        EXPECT_EQ(Engine::Evaluate(ease, 1.0f), 1.0f) << Engine::ToString(ease);
        EXPECT_EQ(Engine::Evaluate(ease, -0.5f), 0.0f) << Engine::ToString(ease);
        EXPECT_EQ(Engine::Evaluate(ease, 1.5f), 1.0f) << Engine::ToString(ease);
        // NaN passes neither a test for below 0 nor one for above 1, so ordinary clamping by
        // comparison could let it through; it has to come out as the start value.
        EXPECT_EQ(Engine::Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // Close to the ends the curves approach them (circ is steepest there: sqrt(2e-4)).
        EXPECT_NEAR(Engine::Evaluate(ease, 1e-4f), 0.0f, 0.02f) << Engine::ToString(ease);
        // Guards against a jump between the last computed value and the exact end.
        EXPECT_NEAR(Engine::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 0.02f) << Engine::ToString(ease);
    }
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Engine::EaseFromName(Engine::ToString(ease)), ease);
    }
    EXPECT_STREQ(Engine::ToString(Ease::InOutElastic), "InOutElastic");
    // Names are matched with their case, and an unknown name gives an empty result instead of a
    // default ease.
    EXPECT_FALSE(Engine::EaseFromName("outquad").has_value());
    EXPECT_FALSE(Engine::EaseFromName("").has_value());
}

} // namespace
