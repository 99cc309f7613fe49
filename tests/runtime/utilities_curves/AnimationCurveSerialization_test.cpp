/*
 * Checks the JSON form of animation curves in both directions. Serialize is compared with an exact
 * text, then fed back through ToAnimationCurve to show that nothing is lost on the way. Reading is
 * strict: it gives an empty optional for text that departs from the expected shape, while key
 * order in the array is free because the curve sorts its keys by time. Infinite tangents, which
 * JSON numbers cannot express, travel as strings.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "runtime/utilities/AnimationCurveSerialization.h"

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::WrapMode;
namespace AnimationCurveSerialization = TovGenerics::Utilities::AnimationCurveSerialization;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The constructor used here takes no tangent mode, so it is set afterwards.
Keyframe Key(float time, float value, float in, float out, int mode) {
    Keyframe key(time, value, in, out);
    key.tangentMode = mode;
    return key;
}

TEST(AnimationCurveSerializationTest, WritesTheMembersInTheirOrderWithInfinityAsAString) {
    AnimationCurve curve({Key(0.1f, 1.5f, 0, kInf, 3)});
    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::PingPong;
    // The text is compared whole, which fixes member order, spacing and number forms: zero is
    // written 0.0, and 0.1f is written 0.1 without the digits it would gain as a double. Wrap
    // modes are written as numbers, here 2 for Loop and 4 for PingPong.
    EXPECT_EQ(
        AnimationCurveSerialization::Serialize(curve),
        R"({"Keyframes":[{"Value":1.5,"InTangent":0.0,"OutTangent":"Infinity","Time":0.1,"TangentMode":3}],)"
        R"("PreWrapMode":2,"PostWrapMode":4})");
}

TEST(AnimationCurveSerializationTest, RoundTripKeepsEveryKeyTangentModeAndWrapMode) {
    // The numbers are awkward on purpose: 0.3333333f and 123456.7f need enough digits to come back
    // equal, 1e-7f is tiny, and the middle key has both infinities.
    AnimationCurve curve({Key(0, 1, 0, 0.3333333f, 0), Key(0.7f, -2.25f, -kInf, kInf, 103),
                          Key(12.5f, 1e-7f, 123456.7f, -0.1f, 34)});
    curve.preWrapMode = WrapMode::ClampForever;
    curve.postWrapMode = WrapMode::Once;

    const std::optional<AnimationCurve> back =
        AnimationCurveSerialization::ToAnimationCurve(AnimationCurveSerialization::Serialize(curve));
    ASSERT_TRUE(back.has_value());
    // An exact comparison, so a float that comes back merely close fails.
    EXPECT_EQ(back->keys(), curve.keys());
    EXPECT_EQ(back->preWrapMode, WrapMode::ClampForever);
    EXPECT_EQ(back->postWrapMode, WrapMode::Once);
    EXPECT_FLOAT_EQ(back->Evaluate(5), curve.Evaluate(5));
    // Just before the key at 0.7 the curve must still have the 1 of the first key, because an
    // infinite tangent turns the segment into a step. With finite tangents it would already be
    // near -2.25.
    EXPECT_FLOAT_EQ(back->Evaluate(0.7f - 1e-3f), 1.0f); // the step survived
}

TEST(AnimationCurveSerializationTest, ReadsKeysInArrayOrderIntoASortedCurve) {
    // The key at time 2 stands before the one at time 1. Below, time 1 is expected at index 0,
    // with the tangents still attached to their own keys.
    const std::optional<AnimationCurve> curve = AnimationCurveSerialization::ToAnimationCurve(R"({
        "Keyframes": [
            {"Value": 5, "InTangent": "-Infinity", "OutTangent": 0, "Time": 2, "TangentMode": 1},
            {"Value": 1, "InTangent": 0, "OutTangent": "Infinity", "Time": 1, "TangentMode": 0}
        ],
        "PreWrapMode": 8, "PostWrapMode": 0 })");
    ASSERT_TRUE(curve.has_value());
    ASSERT_EQ(curve->length(), 2);
    EXPECT_EQ((*curve)[0].time, 1);
    EXPECT_EQ((*curve)[0].outTangent, kInf);
    EXPECT_EQ((*curve)[1].inTangent, -kInf);
    EXPECT_EQ((*curve)[1].tangentMode, 1);
    EXPECT_EQ(curve->postWrapMode, WrapMode::Default);
}

TEST(AnimationCurveSerializationTest, AnEmptyKeyListIsAValidCurve) {
    const auto curve =
        AnimationCurveSerialization::ToAnimationCurve(R"({"Keyframes":[],"PreWrapMode":2,"PostWrapMode":2})");
    ASSERT_TRUE(curve.has_value());
    // An empty list is valid, unlike a missing one, which the next test refuses.
    EXPECT_EQ(curve->length(), 0);
}

TEST(AnimationCurveSerializationTest, MalformedTextGivesNone) {
    // A valid key; many of the bad cases below are this key with a single change.
    const std::string key = R"({"Value":1,"InTangent":0,"OutTangent":0,"Time":0,"TangentMode":0})";
    // Puts key text into an otherwise valid document, so that a refusal points to the key.
    const auto withKey = [](const std::string& k) {
        return R"({"Keyframes":[)" + k + R"(],"PreWrapMode":0,"PostWrapMode":0})";
    };
    // The root must be an object with exactly its three members and nothing after it, and wrap
    // modes must be known numbers, which 3 is not. Keys must be complete, without extra members,
    // and at different times. The string "Infinity" is accepted for tangents but not for Time, and
    // 1e39 is refused because a float ends near 3.4e38. One good key does not save a bad one
    // beside it.
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"Keyframes":[],"PreWrapMode":0})",
        R"({"Keyframes":{},"PreWrapMode":0,"PostWrapMode":0})",
        R"({"Keyframes":[],"PreWrapMode":3,"PostWrapMode":0})",
        R"({"Keyframes":[],"PreWrapMode":"2","PostWrapMode":0})",
        R"({"Keyframes":[],"PreWrapMode":0,"PostWrapMode":0} trailing)",
        withKey(key).substr(0, 40),
        withKey("7"),
        withKey(R"({"Value":1,"InTangent":0,"OutTangent":0,"Time":0})"),
        withKey(R"({"Value":"abc","InTangent":0,"OutTangent":0,"Time":0,"TangentMode":0})"),
        withKey(R"({"Value":1,"InTangent":"Inf","OutTangent":0,"Time":0,"TangentMode":0})"),
        withKey(R"({"Value":1,"InTangent":0,"OutTangent":0,"Time":"Infinity","TangentMode":0})"),
        withKey(R"({"Value":1e39,"InTangent":0,"OutTangent":0,"Time":0,"TangentMode":0})"),
        withKey(R"({"Value":1,"InTangent":0,"OutTangent":0,"Time":0,"TangentMode":1.5})"),
        withKey(key + "," + R"({"Value":1,"InTangent":null,"OutTangent":0,"Time":1,"TangentMode":0})"),
        withKey(R"({"Value":1,"InTangent":0,"OutTangent":1e39,"Time":0,"TangentMode":0})"),
        withKey(R"({"Value":1,"InTangent":0,"OutTangent":0,"Time":0,"TangentMode":0,"Extra":true})"),
        withKey(key + "," + key),
        R"({"Keyframes":[],"PreWrapMode":0,"PostWrapMode":0,"Extra":1})",
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(AnimationCurveSerialization::ToAnimationCurve(text).has_value()) << text;
    // The unchanged key is accepted in the same wrapper, so the refusals above come from the
    // changes and not from a slip in the template.
    EXPECT_TRUE(AnimationCurveSerialization::ToAnimationCurve(withKey(key)).has_value());
}

} // namespace
