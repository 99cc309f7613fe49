/*
 * Pins down the scalar helpers of Mathf with hand-worked numbers, mostly at their edges: rounding
 * ties, floats outside the int range, equal interpolation ends and negative inputs. The tests
 * share no state and can run in any order. Integer results and exactly representable rounding
 * results are compared exactly, while most of the other float results go through gtest's
 * comparison of a few units in the last place.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"

using Engine::Mathf;

namespace {

TEST(MathfTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {7.0f, 7},  {0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        // For -0.5 a result of negative zero passes too, because -0.0f == 0.0f.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(MathfTest, RoundToIntInSinglePrecisionGivesTheLevelEarningOfLevelOne) {
    // (level * 0.01 + 1) * 30 * ((income * 0.3 + 1) * 3) for level 1 and income 1.
    float earning = (1 * 0.01f + 1.0f) * 30.0f * ((1 * 0.3f + 1.0f) * 3.0f);
    // 1.01 * 30 = 30.3 and 1.3 * 3 = 3.9, so the product is about 118.17.
    EXPECT_EQ(Mathf::RoundToInt(earning), 118);
    // An island of four equal obstacles with total 10: each gets round(2.5) = 2.
    EXPECT_EQ(Mathf::RoundToInt(10 * 0.25f), 2);
}

// Casting a float that doesn't fit into int is undefined in C++, so these inputs need a defined
// result before any cast: zero for NaN, the nearest int limit for the rest.
TEST(MathfTest, IntConversionsSaturateAndTreatNanAsZero) {
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(3e9f), std::numeric_limits<int>::max());
}

TEST(MathfTest, CeilAndFloorToIntGoTowardTheirSideForNegativesToo) {
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-1.8f), -1);
    EXPECT_EQ(Mathf::CeilToInt(3.0f), 3);
    EXPECT_EQ(Mathf::FloorToInt(1.8f), 1);
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
}

TEST(MathfTest, ApproximatelyIsRelativeWithAFloorNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The pairs bracket the tolerance: at 1e6 a gap of 0.5 (5e-7 relative) is equal and 2.0 (2e-6)
    // is not. Against zero a relative tolerance would shrink to nothing, so a tiny absolute one
    // decides, between 1e-44 and 1e-43.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},   {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 1e-44f, true},      {0.0f, 1e-43f, false},
        {-1.0f, 1.0f, false},       {0.1f * 3.0f, 0.3f, true}, {-5.0f, -5.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathfTest, LerpClampsItsFactorAndInverseLerpHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Descending ends work too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    // Equal ends would divide zero by zero; the result must be 0, not NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
}

TEST(MathfTest, ClampMoveTowardsAndSign) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 10), 7);
    EXPECT_EQ(Mathf::Clamp(11, 1, 10), 10);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, RepeatPingPongSmoothStepAndDeltaAngle) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has a period of twice the length: 2.5 folds back to 2 - 0.5 = 1.5, and -0.5 wraps
    // to 3.5, which folds to 0.5. Repeat adds the length to a negative input: -0.5 + 2 = 1.5.
    const Case cases[] = {{0.5f, 2, 0.5f, 0.5f},
                          {2.5f, 2, 0.5f, 1.5f},
                          {3.5f, 2, 1.5f, 0.5f},
                          {4.0f, 2, 0.0f, 0.0f},
                          {-0.5f, 2, 1.5f, 0.5f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f));
    // The short way round: 340 - 360 = -20. A half turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180.0f);
}

} // namespace
