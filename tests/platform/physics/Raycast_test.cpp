/*
 * Casts rays into small scenes and checks which collider is reported, at what distance and in what
 * order. Most tests share three boxes in a row along +z, told apart by depth, layer and trigger
 * flag, so the name of the hit shows which filter took effect. The last test builds a body from
 * several parts and moves it between queries without stepping, so the queries themselves must pick
 * up changed transforms.
 */
#include <limits>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTests;

namespace {

class RaycastTest : public PhysicsTest {
protected:
    /// Boxes 1 m deep whose near faces lie at z = 4.5 (layer 0), 9.5 (layer 8) and a trigger at 2.5.
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("near", {0, 0, 5}, {1, 1, 1});
        // Layer 8 is matched by the mask bit 1 << 8; the other two boxes keep their default layer.
        Box("far", {0, 0, 10}, {1, 1, 1})->SetLayer(8);
        Box("volume", {0, 0, 3}, {1, 1, 1}, true);
    }

    static std::string Hit(float maxDistance, int mask, QueryTriggerInteraction triggers) {
        RaycastHit hit;
        // "-" stands for a miss and is no object's name, so one string comparison covers both
        // outcomes. The hit is read only after the cast succeeds.
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, maxDistance, mask, triggers)) return "-";
        return hit.collider->gameObject()->name();
    }
};

TEST_F(RaycastTest, TheNearestHitRespectsLayerMaskMaximumDistanceAndTriggers) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const auto ignore = QueryTriggerInteraction::Ignore;
    struct Case {
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    // The limits straddle the near faces: 4.4 stops short of 4.5 while 4.6 reaches it, and 9.4
    // stops short of 9.5. The first row expects the trigger, so the global setting must let rays
    // hit triggers by default. Mask 1 << 3 selects a layer with no box, and a length of 0 hits
    // nothing.
    const std::vector<Case> cases = {
        {inf, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "volume"},
        {inf, Physics::AllLayers, ignore, "near"},
        {inf, 1 << 8, ignore, "far"},
        {4.4f, Physics::AllLayers, ignore, "-"},
        {4.6f, Physics::AllLayers, ignore, "near"},
        {9.4f, 1 << 8, ignore, "-"},
        {inf, 1 << 3, QueryTriggerInteraction::Collide, "-"},
        {0, Physics::AllLayers, ignore, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxDistance) + " mask " + std::to_string(c.mask));
        EXPECT_EQ(Hit(c.maxDistance, c.mask, c.triggers), c.expected);
    }
}

TEST_F(RaycastTest, AHitGivesPointNormalDistanceAndCollider) {
    RaycastHit hit;
    // The direction has length 2, yet the distance must come out as 4.5 metres and not in units of
    // the direction. The sideways offset stays within the 1 m face and must reappear in the hit
    // point.
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, 0}, {0, 0, 2}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0.2f, 0.1f, 4.5f)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0, 1e-4f);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
}

TEST_F(RaycastTest, RaycastAllReportsEveryHitNearestFirst) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}))
        names.push_back(hit.collider->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"volume", "near", "far"}));
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // The origin is the centre of "near", with "volume" behind it, so the first surface ahead that
    // counts belongs to "far".
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "far");
}

TEST_F(RaycastTest, HitsOnABodysPartsNameThePartAndSeeMovesMadeByCode) {
    auto* body = GameObject::Create("body");
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    body->transform()->SetPosition({5, 0, 0});
    for (int i = 0; i < 2; ++i) {
        auto* part = GameObject::Create("part" + std::to_string(i));
        part->transform()->SetParent(body->transform(), false);
        // The parts sit at heights 0 and 2 on one body, so the height of the ray decides which
        // part it meets.
        part->transform()->SetLocalPosition({0, static_cast<float>(2 * i), 0});
        part->AddComponent<SphereCollider>();
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "part1");
    // The sphere's centre is at x = 5 and its radius is 0.5, which gives 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // Moved by code, without a physics step in between.
    body->transform()->SetPosition({8, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "part0");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);

    // A part moved within its body.
    body->transform()->Find("part0")->SetLocalPosition({-2, 0, 0});
    // The part is now at x = 8 - 2 = 6, so its surface is met at 5.5. The body did not move here;
    // a change in a child's local position alone must reach the world.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
}

} // namespace
