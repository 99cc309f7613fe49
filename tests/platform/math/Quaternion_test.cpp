/*
 * Checks the rotation conventions of Quaternion by turning axis vectors and by comparing whole
 * rotations. Quaternions are compared through the angle between them and not by component, since q
 * and -q are the same rotation. Euler angles are in degrees, and the tests cover both directions
 * of the conversion as well as the inputs where a direction or a triple of angles is not unique.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, EulerTurnsEachAxisTheEngineWay) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // A quaternion product applies its rightmost factor first, so this turns by 50 about z, then
    // 30 about x, then 40 about y.
    glm::quat composed = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                         Quaternion::AngleAxis(50, Vector3::forward);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(30, 40, 50), composed), 0.0f, 0.05f);
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    // Every x here stays within 90 degrees of level; beyond that, another triple describes the
    // same rotation and the input would not come back.
    const Case cases[] = {{{10, 20, 30}, {10, 20, 30}},
                          {{-10, -20, -30}, {350, 340, 330}},
                          {{0, 370, 0}, {0, 10, 0}},
                          {{45, 180, 0}, {45, 180, 0}},
                          {{80, 250, 300}, {80, 250, 300}}};
    for (const Case& c : cases)
        ExpectNear(Quaternion::EulerAngles(Quaternion::Euler(c.in)), c.out, 1e-2f);
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockStillRebuildTheRotation) {
    // With x at 90 degrees the y and z turns share one axis, so the returned y and z may differ
    // from 30 and 20. Only the rebuilt rotation is compared.
    glm::quat q = Quaternion::Euler(90, 30, 20);
    glm::vec3 e = Quaternion::EulerAngles(q);
    EXPECT_NEAR(e.x, 90.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(e), q), 0.0f, 0.1f);
}

TEST(QuaternionTest, LookRotationPointsForwardKeepsUpAndSurvivesDegenerateInput) {
    glm::quat q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward, glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(q * Vector3::up, Vector3::up);
    // Looking straight down is parallel to the up axis, so their cross product is zero and gives
    // no right axis; the result must still be a unit quaternion.
    glm::quat down = Quaternion::LookRotation({0, -1, 0});
    ExpectNear(down * Vector3::forward, Vector3::down);
    EXPECT_NEAR(glm::length(down), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity()), 0.0f, 1e-3f);
}

} // namespace
