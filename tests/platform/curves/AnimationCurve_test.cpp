/*
 * Checks how a curve keeps its keys in order, how it evaluates between and beyond them, and which
 * numbers its wrap modes have. A key is written as time, value, incoming slope, outgoing slope,
 * and a segment uses the outgoing slope of its left key with the incoming slope of its right one.
 * Times outside the keys are first handled by the wrap mode of that side, which the parameterised
 * test covers case by case.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/curves/AnimationCurve.h"
#include "support/ConsoleCapture.h"

using namespace Engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// AddKey returns the index at which the key landed, so adding time 0 after time 2 gives 0 again. A
// taken time gives -1 and leaves the old value of 10; NaN is refused too, as it has no place in an
// order.
TEST(AnimationCurveTest, KeysStaySortedAndASecondKeyAtTheSameTimeIsRefused) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({2, 20}), 0);
    EXPECT_EQ(curve.AddKey({0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 10}), 1);
    EXPECT_EQ(curve.AddKey({1, 99}), -1);
    EXPECT_EQ(curve.AddKey({std::nanf(""), 5}), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve[1].value, 10);
    EXPECT_EQ(curve[2].time, 2);
}

TEST(AnimationCurveTest, MoveKeyResortsAndKeepsTheOldTimeWhenTheNewOneIsTaken) {
    TestSupport::ConsoleCapture console;
    AnimationCurve curve({{0, 0}, {1, 10}, {2, 20}});
    // The key moves from the front to the end, leaving times 1, 2 and 3, so index 0 now means the
    // key at time 1.
    EXPECT_EQ(curve.MoveKey(0, {3, 30}), 2);
    EXPECT_EQ(curve[2], Keyframe(3, 30));
    // Only the time is refused: the key stays at 1 but takes the new value 11, and no error is
    // logged.
    EXPECT_EQ(curve.MoveKey(0, {2, 11}), 0); // 2 belongs to another key
    EXPECT_EQ(curve[0], Keyframe(1, 11));
    EXPECT_EQ(curve.MoveKey(5, {4, 0}), -1);
    curve.RemoveKey(1);
    curve.RemoveKey(7);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[1].time, 3);
    EXPECT_EQ(console.On(LogChannel::Error).size(), 2u); // the two bad indices
}

TEST(AnimationCurveTest, EvaluateHitsEveryKeyExactly) {
    AnimationCurve curve({{0, 1, 0, 3}, {0.5f, -2, 7, -4}, {2, 5, 1, 1}});
    for (const Keyframe& key : curve.keys())
        EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << "at " << key.time;
}

// The segment is 2 long, so slopes must be scaled by its width. At x = 1 each slope then adds
// 0.25, giving 0.5; without the scaling the sum would be half that.
TEST(AnimationCurveTest, BetweenKeysTheSegmentIsTheCubicWithTheKeysValuesAndSlopes) {
    // p(x) = x - x^2/2 has p(0) = 0, p'(0) = 1, p(2) = 0, p'(2) = -1.
    AnimationCurve curve({{0, 0, 0, 1}, {2, 0, -1, 0}});
    for (float x : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f})
        EXPECT_NEAR(curve.Evaluate(x), x - x * x / 2, 1e-6f) << "at " << x;
}

TEST(AnimationCurveTest, PresetsProduceALineAnEaseAndAConstant) {
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 5);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f); // 3t^2 - 2t^3

    AnimationCurve flat = AnimationCurve::Constant(0, 4, 7);
    EXPECT_FLOAT_EQ(flat.Evaluate(2.2f), 7);

    // Equal start and end times leave room for one key, which keeps the first value.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 6).length(), 1);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 2, 1, 6).Evaluate(9), 2);
}

// One infinite slope is enough to make the segment a step, whichever key holds it and whatever its
// sign. At time 1 itself the right key's value already applies.
TEST(AnimationCurveTest, AnInfiniteTangentOnEitherSideHoldsTheLeftValueUntilTheNextKey) {
    AnimationCurve outStep({{0, 1, 0, kInf}, {1, 5, 0, 0}});
    AnimationCurve inStep({{0, 1, 0, 0}, {1, 5, -kInf, 0}});
    for (const AnimationCurve* curve : {&outStep, &inStep}) {
        EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 1);
        EXPECT_FLOAT_EQ(curve->Evaluate(0.99f), 1);
        EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 5);
    }
}

// No keys give 0. A single key spans no time that could repeat, so its value holds on both sides
// even with Loop set.
TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    AnimationCurve one({{2, 4}});
    one.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(one.Evaluate(-10), 4);
    EXPECT_EQ(one.Evaluate(10), 4);
}

struct WrapCase {
    WrapMode mode;
    float time;
    float expected;
};

class AnimationCurveWrapTest : public ::testing::TestWithParam<WrapCase> {};

// The line value = time - 1 between keys at 1 and 3.
TEST_P(AnimationCurveWrapTest, OutsideTheKeysTheWrapModeOfThatSideApplies) {
    const WrapCase c = GetParam();
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    // The other side is set to something else so that the wrong side would show.
    if (c.time < 1) {
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode == WrapMode::Loop ? WrapMode::PingPong : WrapMode::Loop;
    } else {
        curve.postWrapMode = c.mode;
        curve.preWrapMode = c.mode == WrapMode::Loop ? WrapMode::PingPong : WrapMode::Loop;
    }
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationCurveWrapTest,
    ::testing::Values(WrapCase{WrapMode::Clamp, 0, 0}, WrapCase{WrapMode::Clamp, 5, 2},
                      WrapCase{WrapMode::ClampForever, -3, 0}, WrapCase{WrapMode::ClampForever, 40, 2},
                      WrapCase{WrapMode::Default, 0.5f, 0}, WrapCase{WrapMode::Default, 9, 2},
                      WrapCase{WrapMode::Loop, 3.5f, 0.5f}, WrapCase{WrapMode::Loop, 4, 1},
                      WrapCase{WrapMode::Loop, 7.25f, 0.25f}, WrapCase{WrapMode::Loop, 0, 1},
                      WrapCase{WrapMode::Loop, -0.5f, 0.5f}, WrapCase{WrapMode::PingPong, 3.5f, 1.5f},
                      WrapCase{WrapMode::PingPong, 5.5f, 0.5f}, WrapCase{WrapMode::PingPong, 0, 1},
                      WrapCase{WrapMode::PingPong, -0.5f, 1.5f}, WrapCase{WrapMode::PingPong, -2.5f, 0.5f},
                      // No place in a cycle: the end value of that side.
                      WrapCase{WrapMode::Loop, kInf, 2}, WrapCase{WrapMode::Loop, -kInf, 0},
                      WrapCase{WrapMode::PingPong, kInf, 2}, WrapCase{WrapMode::PingPong, -kInf, 0}));

// Both a smooth segment and a step are tried, since a step that just returned its left value would
// hide the NaN.
TEST(AnimationCurveTest, ANaNTimeGivesNaN) {
    for (AnimationCurve curve :
         {AnimationCurve::Linear(1, 0, 3, 2), AnimationCurve({{0, 1, 0, kInf}, {1, 2}})})
        EXPECT_TRUE(std::isnan(curve.Evaluate(std::nanf(""))));
}

// Once and Clamp share the number 1, so they cannot be told apart once stored. Renumbering a mode
// would change the meaning of numbers already saved.
TEST(AnimationCurveTest, WrapModesKeepTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(WrapMode::Default), 0);
    EXPECT_EQ(static_cast<int>(WrapMode::Once), 1);
    EXPECT_EQ(static_cast<int>(WrapMode::Clamp), 1);
    EXPECT_EQ(static_cast<int>(WrapMode::Loop), 2);
    EXPECT_EQ(static_cast<int>(WrapMode::PingPong), 4);
    EXPECT_EQ(static_cast<int>(WrapMode::ClampForever), 8);
}

} // namespace
