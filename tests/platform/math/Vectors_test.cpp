/*
 * Checks the vector and colour helpers against small hand-worked cases, among them 3-4-5 triangles
 * whose lengths come out whole. Three-component results are compared with a tolerance of 1e-5 per
 * axis; the Vector2 and Color results use exact equality, apart from one distance. Zero-length
 * vectors get special attention, since normalising, projecting or measuring an angle would
 * otherwise divide by zero.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Vector3Test, AxisConstantsFollowTheEngineConvention) {
    // +x right, +y up, +z forward; right = up x forward.
    ExpectNear(glm::cross(Vector3::up, Vector3::forward), Vector3::right);
    ExpectNear(Vector3::left + Vector3::right + Vector3::down + Vector3::up + Vector3::back +
                   Vector3::forward,
               Vector3::zero);
    ExpectNear(Vector3::one, glm::vec3(1));
}

TEST(Vector3Test, MoveTowardsStepsByTheDistanceWithoutOvershooting) {
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3});
    // The target is 5 away and the step is 10, so the result is the target itself.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), {3, 4, 0});
    // Start and target coincide, so there is no direction to normalise.
    ExpectNear(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), {1, 1, 1});
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 0, 0}, {4, 4, 0}), 5.0f);
}

TEST(Vector3Test, ProjectionsAngleAndNormalizeHandleDegenerateInput) {
    // The normal need not have unit length: the dot product 4 over the squared length 4 gives 1,
    // so {0, 2, 0} is taken away.
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
    // 15 / 25 of {0, 0, 5} is {0, 0, 3}.
    ExpectNear(Vector3::Project({1, 2, 3}, {0, 0, 5}), {0, 0, 3});
    ExpectNear(Vector3::Project({1, 2, 3}, {0, 0, 0}), {0, 0, 0});
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 2}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-3, 0, 0}), 180.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    ExpectNear(Vector3::Normalize({0, 0, 0}), {0, 0, 0});
    ExpectNear(Vector3::Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
    // The length is 5, so a limit of 2.5 halves each component.
    ExpectNear(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2});
    ExpectNear(Vector3::ClampMagnitude({0, 3, 4}, 10), {0, 3, 4});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), {2, 4, 6});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), {3, 6, 9});
}

TEST(Vector2Test, LerpAndMoveTowards) {
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 0.5f), glm::vec2(1, 2));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, -1), Vector2::zero);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), glm::vec2(0, 4));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 4), Vector2::up);
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
}

TEST(ColorTest, LerpClampsWithAlphaKeepsTheChannels) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    // Neither the factor nor the channels are clamped, and alpha is extrapolated along with the
    // colour: 0 to 1 at factor 2 gives 2.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 2.0f), (Color{2, 0, 0, 2}));
    EXPECT_EQ(Color::red.WithAlpha(0.25f), (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(Color{}, Color::clear);
    EXPECT_EQ(Color::FromVec4(Color::cyan.ToVec4()), Color::cyan);
    EXPECT_EQ(Color::white * Color::red, Color::red);
}

} // namespace
