/*
 * Checks that colliders have the size and place their settings and transform call for. Each shape
 * is measured in two independent ways, by the bounds it reports and by rays shot at its surface,
 * and the two must agree with the same expected extents. No frame is stepped, so the results must
 * be right straight after the change.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTests;

namespace {

class ShapesTest : public PhysicsTest {};

/// Metres from 10 m out along -axis to the collider's surface, by raycast (Bullet's ray against a
/// rounded shape is good to a few millimetres).
float SurfaceAlong(int axis) {
    glm::vec3 origin(0.0f);
    origin[axis] = -10;
    glm::vec3 direction(0.0f);
    direction[axis] = 1;
    RaycastHit hit;
    // A surface at -1.5 is met after 8.5 m, giving 1.5. A miss gives -1, which none of the
    // expected distances equals.
    return Physics::Raycast(origin, direction, hit) ? 10 - hit.distance : -1;
}

TEST_F(ShapesTest, CollidersTakeTheirSizeScaleAndCentre) {
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> make;
        glm::vec3 scale;
        glm::vec3 extents; // the world box, and the distances from the centre to the surface
    };
    // A box scales per axis: size 1 * scale 2 / 2 = 1 along x. A sphere takes the largest scale
    // for all axes: 0.5 * 3 = 1.5. A capsule's height includes its caps, so height 4 reaches 2 m
    // from the centre. In the last case the radius doubles to 1 while half the height is also 1,
    // which leaves a ball.
    const std::vector<Case> cases = {
        {"box",
         [](GameObject* go) {
             auto* c = go->AddComponent<BoxCollider>();
             c->SetSize({1, 2, 3});
             return c;
         },
         {2, 1, 1},
         {1, 1, 1.5f}},
        {"sphere",
         [](GameObject* go) { return go->AddComponent<SphereCollider>(); },
         {1, 3, 1},
         {1.5f, 1.5f, 1.5f}},
        {"capsule along z",
         [](GameObject* go) {
             auto* c = go->AddComponent<CapsuleCollider>();
             c->SetDirection(2);
             c->SetHeight(4);
             return c;
         },
         {1, 1, 1},
         {0.5f, 0.5f, 2}},
        {"capsule along y, scaled",
         [](GameObject* go) { return go->AddComponent<CapsuleCollider>(); },
         {2, 1, 1},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create(c.name);
        go->transform()->SetLocalScale(c.scale);
        Collider* collider = c.make(go);
        const Bounds bounds = collider->bounds();
        EXPECT_NEAR(glm::length(bounds.extents - c.extents), 0, 1e-5f);
        EXPECT_NEAR(glm::length(bounds.center), 0, 1e-6f);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(SurfaceAlong(axis), c.extents[axis], 5e-3f) << "axis " << axis;

        // The centre is in local units, so the transform's scale applies to it.
        collider->SetCenter({0, 0, 1});
        EXPECT_NEAR(collider->bounds().center.z, c.scale.z, 1e-6f);
        // The ray comes from -z, so moving the shape towards +z brings the measured value down:
        // for the box, 1.5 - 1 = 0.5.
        EXPECT_NEAR(SurfaceAlong(2), c.extents.z - c.scale.z, 5e-3f);
        // The next shape is measured around the same origin, where this one would get in the way
        // of the rays.
        Object::DestroyImmediate(go);
    }
}

TEST_F(ShapesTest, ARotatedBoxHasTheBoundsOfItsCorners) {
    auto* go = Box("box", {1, 2, 3}, {2, 2, 2});
    go->transform()->SetEulerAngles({0, 45, 0});
    const Bounds bounds = go->GetComponent<BoxCollider>()->bounds();
    // Half the side is 1, and at 45 degrees a corner reaches cos 45 + sin 45 = 1.414 along x and
    // z. The turn is about y, so that extent stays 1.
    EXPECT_NEAR(bounds.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, std::sqrt(2.0f), 1e-5f);
    EXPECT_TRUE(bounds.Contains({1, 2, 3}));
}

} // namespace
