#include <string>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTests;

namespace {

class CcdTest : public PhysicsTest {};

TEST_F(CcdTest, ASmallFastBulletDoesNotPassThroughAThinPane) {
    // 60 m/s is 1.2 m per 0.02 s step, six times the bullet's radius: try every phase of the step.
    auto* pane = Box("pane", {0, 0, 0}, {4, 4, 0.1f});
    auto* onPane = pane->AddComponent<ContactRecorder>();
    for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE("start " + std::to_string(phase));
        onPane->events.clear();
        onPane->enters.clear();
        auto* bullet = Ball("bullet", {0, 0, -5 - 0.1f * static_cast<float>(phase)}, 0.2f);
        BodyOf(bullet)->SetVelocity({0, 0, 60});

        StepFrames(15);
        EXPECT_LT(bullet->transform()->position().z, 0.0f);
        EXPECT_EQ(onPane->Count("CollisionEnter bullet"), 1);
        // The approach speed, though Bullet already slows the bullet a step before the contact.
        ASSERT_FALSE(onPane->enters.empty());
        EXPECT_NEAR(onPane->enters.back().relativeVelocity.z, 60.0f, 1e-3f);
        Object::DestroyImmediate(bullet);
    }
}

} // namespace
