/*
 * Checks how a Rigidbody moves over fixed steps: falling, forces, drag, constraints, sleep,
 * kinematic moves and activation. The tests set up a body, step a known number of frames, and
 * compare velocity and transform with values worked out from the 0.02 s step. One test goes
 * beneath the engine's interface to the Bullet body, to compare a flag and its effect on the spin.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/epsilon.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Engine;
using namespace PhysicsTests;

namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, ADynamicBodyFallsAndWritesItsPoseBack) {
    auto* ball = Ball("ball", {0, 10, 0}, 0.5f, true);
    // 50 steps make one second of falling.
    StepFrames(50);
    // Semi-implicit Euler: v = -g t, y = y0 - g dt² n(n+1)/2.
    EXPECT_NEAR(BodyOf(ball)->velocity().y, -9.81f, 1e-3f);
    // The sum gives a drop of about 5.003 m, not the 4.905 m of the continuous formula, because
    // each step moves with the velocity already updated. The tolerance of 1 mm tells the two
    // apart.
    EXPECT_NEAR(ball->transform()->position().y, 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(ball->transform()->position(), BodyOf(ball)->position());

    BodyOf(ball)->SetUseGravity(false);
    const float y = ball->transform()->position().y;
    // Turning gravity off leaves the speed of about 9.81 m/s in place, so it is cleared before
    // checking that the height stays exactly the same.
    BodyOf(ball)->SetVelocity({0, 0, 0});
    StepFrames(10);
    EXPECT_EQ(ball->transform()->position().y, y);
}

TEST_F(RigidbodyTest, ABodyWithItsCollidersOffTouchesNothingUntilTheyAreOnAgain) {
    auto* floor = Box("floor", {0, 0, 0}, {10, 1, 10});
    auto* onFloor = floor->AddComponent<ContactRecorder>();
    auto* trigger = Box("trigger", {0, -4, 0}, {10, 1, 10}, true);
    auto* onTrigger = trigger->AddComponent<ContactRecorder>();
    auto* shard = Ball("shard", {0, 2, 0}, 0.5f, true);
    // Only the collider is off; the Rigidbody goes on being moved by gravity.
    shard->GetComponent<SphereCollider>()->SetEnabled(false);
    // 70 steps are 1.4 s, a fall of about 9.75 m from y = 2 to about -7.75. That is well below the
    // trigger, whose underside is at -4.5.
    StepFrames(70);
    // Through the floor and the trigger, unslowed, and no ray finds it on the way down.
    const float y = shard->transform()->position().y;
    EXPECT_LT(y, -6.0f);
    EXPECT_NEAR(BodyOf(shard)->velocity().y, -9.81f * 1.4f, 1e-3f);
    RaycastHit hit;
    // The ray starts 1 m above the ball's centre and runs 2 m down through it, so an enabled
    // sphere would be hit after 0.5 m.
    EXPECT_FALSE(Physics::Raycast({0, y + 1, 0}, {0, -1, 0}, hit, 2));
    EXPECT_TRUE(onFloor->events.empty());
    EXPECT_TRUE(onTrigger->events.empty());

    // On again above the floor, it lands on it.
    BodyOf(shard)->SetVelocity({0, 0, 0});
    shard->transform()->SetPosition({0, 2, 0});
    shard->GetComponent<SphereCollider>()->SetEnabled(true);
    StepFrames(60);
    // The floor's top is at 0.5 and the radius is 0.5, so the ball rests with its centre at 1.0.
    EXPECT_NEAR(shard->transform()->position().y, 1.0f, 0.05f);
    EXPECT_FALSE(onFloor->events.empty());
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityOverOneStep) {
    struct Case {
        ForceMode mode;
        float expected; // m/s after one step, for 10 units on a 2 kg body
    };
    // The first two modes are scaled by the 0.02 s step and the last two are not; Force and
    // Impulse are also divided by the mass of 2. The results are 0.1, 0.2, 5 and 10 m/s.
    const std::vector<Case> cases = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* ball = Ball("ball", {0, 0, 0});
        BodyOf(ball)->SetMass(2);
        BodyOf(ball)->AddForce({10, 0, 0}, c.mode);
        StepFrames(1);
        EXPECT_NEAR(BodyOf(ball)->velocity().x, c.expected, 1e-5f);
        StepFrames(1); // forces last one step, the velocity stays
        EXPECT_NEAR(BodyOf(ball)->velocity().x, c.expected, 1e-5f);
        // The next case puts its ball at the origin too, so this one must be gone or the two would
        // overlap and push each other.
        Object::DestroyImmediate(ball);
    }
}

TEST_F(RigidbodyTest, SwitchingBetweenKinematicAndDynamicKeepsThePosition) {
    auto* ball = Ball("ball", {0, 10, 0}, 0.5f, true);
    StepFrames(10);
    const glm::vec3 before = ball->transform()->position();

    // The switch itself must not move the body, which is checked before any step; the ten steps
    // after it show that gravity has no hold on a kinematic body.
    BodyOf(ball)->SetKinematic(true);
    EXPECT_EQ(BodyOf(ball)->position(), before);
    StepFrames(10);
    EXPECT_EQ(ball->transform()->position(), before);

    BodyOf(ball)->SetKinematic(false);
    EXPECT_EQ(BodyOf(ball)->position(), before);
    StepFrames(1);
    EXPECT_LT(ball->transform()->position().y, before.y); // falls again, from where it was
    EXPECT_NEAR(ball->transform()->position().x, before.x, 1e-6f);
}

TEST_F(RigidbodyTest, AnExplosionPushesNearbyBodiesAwayAndLeavesFarOnesAlone) {
    auto* near = Ball("near", {1, 0, 0}, 0.25f);
    auto* side = Ball("side", {0, 0, -1.5f}, 0.25f);
    auto* far = Ball("far", {0, 0, 5}, 0.25f);
    // All three get the same force of 250 and radius of 2. "far" has its nearest surface 4.75 m
    // away, outside the radius, so it must keep exactly zero velocity.
    for (GameObject* b : {near, side, far})
        BodyOf(b)->AddExplosionForce(250, {0, 0, 0}, 2);
    StepFrames(1);

    const glm::vec3 vNear = BodyOf(near)->velocity();
    const glm::vec3 vSide = BodyOf(side)->velocity();
    EXPECT_GT(glm::dot(glm::normalize(vNear), glm::vec3(1, 0, 0)), 0.999f);
    EXPECT_GT(glm::dot(glm::normalize(vSide), glm::vec3(0, 0, -1)), 0.999f);
    // Linear falloff over the distance to the nearest surface point: 0.75 m and 1.25 m of 2 m.
    EXPECT_NEAR(glm::length(vNear), 250 * (1 - 0.75f / 2) * 0.02f, 1e-3f);
    EXPECT_NEAR(glm::length(vSide), 250 * (1 - 1.25f / 2) * 0.02f, 1e-3f);
    EXPECT_EQ(BodyOf(far)->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(far->transform()->position(), glm::vec3(0, 0, 5));
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    auto* ball = Ball("ball", {0, 0, 0}, 0.5f, true);
    BodyOf(ball)->SetConstraints(RigidbodyConstraints::FreezePositionY |
                                 RigidbodyConstraints::FreezeRotation);
    // The upward speed and the spin both act on frozen axes and must have no effect, nor may
    // gravity. The free x axis still advances 1 m/s * 0.2 s = 0.2 m.
    BodyOf(ball)->SetVelocity({1, 3, 0});
    BodyOf(ball)->SetAngularVelocity({0, 2, 0});
    StepFrames(10);
    EXPECT_EQ(ball->transform()->position().y, 0.0f);
    EXPECT_NEAR(ball->transform()->position().x, 0.2f, 1e-5f);
    EXPECT_EQ(ball->transform()->rotation(), glm::quat(1, 0, 0, 0));
}

/// The Bullet body behind a Rigidbody, found through the world it lives in.
btRigidBody& BulletBodyOf(const Rigidbody* body) {
    // A linear search that matches on the user pointer, which must hold the address of the
    // Rigidbody. A matching object is taken to be a btRigidBody, and a body that is not in the
    // world raises an exception instead of giving back an empty result.
    const btCollisionObjectArray& objects = Physics::world()->dynamics().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getUserPointer() == body) return *btRigidBody::upcast(objects[i]);
    throw std::runtime_error("the body is not in the world");
}

TEST_F(RigidbodyTest, OnlyBodiesWhoseInertiaDiffersByAxisGetTheGyroscopicTerm) {
    // The term omega x (I omega) is zero for a sphere or a cube: leaving Bullet's solve for it out
    // must not change their spin, while a long box's spin still drifts off its starting axis.
    struct Case {
        std::string name;
        std::function<void(GameObject*)> addShape;
        // Whether the engine is expected to have set Bullet's gyroscopic flag for this shape.
        bool gyroscopic;
    };
    const std::vector<Case> cases = {
        {"sphere", [](GameObject* go) { go->AddComponent<SphereCollider>()->SetRadius(0.5f); }, false},
        {"cube",
         [](GameObject* go) {
             go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
         },
         false},
        {"long box",
         [](GameObject* go) {
             go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 2});
         },
         true},
    };
    const glm::vec3 spin(2, 5, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* bodies[2];
        // Two equal bodies are made 10 m apart so that they cannot touch. The first keeps the
        // engine's choice of flag and the second gets the opposite, so both outcomes are seen
        // under the same conditions.
        for (int i = 0; i < 2; ++i) {
            auto* go = GameObject::Create(c.name);
            go->transform()->SetPosition({static_cast<float>(i) * 10, 0, 0});
            auto* body = go->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            // Angular drag would slow the spin and hide whether the gyroscopic term changed it.
            body->SetAngularDrag(0);
            c.addShape(go);
            body->SetAngularVelocity(spin);
            bodies[i] = body;
        }
        const int flag = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        EXPECT_EQ((BulletBodyOf(bodies[0]).getFlags() & flag) != 0, c.gyroscopic);
        btRigidBody& flipped = BulletBodyOf(bodies[1]);
        // XOR inverts just this flag and keeps the others. It is done after the shape is added and
        // before the first step, so the whole second of motion runs with the inverted flag.
        flipped.setFlags(flipped.getFlags() ^ flag);
        StepFrames(50);
        const glm::vec3 chosen = bodies[0]->angularVelocity();
        const glm::vec3 other = bodies[1]->angularVelocity();
        // For the long box the flipped body lacks the term, so its spin stays at the starting
        // value while the first body's drifts. For the sphere and the cube neither may drift,
        // whichever of the two has the term.
        if (c.gyroscopic) {
            EXPECT_GT(glm::length(chosen - spin), 0.5f);
            EXPECT_TRUE(glm::all(glm::epsilonEqual(other, spin, 1e-4f)));
        } else {
            EXPECT_TRUE(glm::all(glm::epsilonEqual(chosen, spin, 1e-4f)));
            EXPECT_TRUE(glm::all(glm::epsilonEqual(other, spin, 1e-4f)));
        }
        for (Rigidbody* body : bodies)
            Object::DestroyImmediate(body->gameObject());
    }
}

TEST_F(RigidbodyTest, DragScalesTheVelocityEachStep) {
    auto* ball = Ball("ball", {0, 0, 0});
    BodyOf(ball)->SetDrag(5);
    BodyOf(ball)->SetVelocity({0, 0, 10});
    StepFrames(2);
    // Each step divides by 1 + 5 * 0.02 = 1.1, so two steps leave about 8.264 m/s. Multiplying by
    // 1 - 0.1 instead would give 8.1 and fail.
    EXPECT_NEAR(BodyOf(ball)->velocity().z, 10 / (1.1f * 1.1f), 1e-4f);
}

TEST_F(RigidbodyTest, ASleepingBodyStaysUntilSomethingWakesIt) {
    auto* ball = Ball("ball", {0, 10, 0}, 0.5f, true);
    BodyOf(ball)->Sleep();
    StepFrames(10);
    EXPECT_TRUE(BodyOf(ball)->IsSleeping());
    EXPECT_EQ(ball->transform()->position().y, 10.0f);

    // The push is along z, so the drop in y checked below comes from gravity acting again. The
    // body must be awake at once, before the next step.
    BodyOf(ball)->AddForce({0, 0, 1}, ForceMode::Impulse);
    EXPECT_FALSE(BodyOf(ball)->IsSleeping());
    StepFrames(1);
    EXPECT_LT(ball->transform()->position().y, 10.0f);
}

TEST_F(RigidbodyTest, MovePositionOnAKinematicBodyPushesWhatItMeets) {
    auto* pusher = GameObject::Create("pusher");
    pusher->AddComponent<Rigidbody>()->SetKinematic(true);
    pusher->AddComponent<BoxCollider>();
    auto* ball = Ball("ball", {0, 0, 1.5f});
    for (int i = 1; i <= 20; ++i) {
        // The target advances 0.05 m per step of 0.02 s, a speed of 2.5 m/s, which the contact has
        // to pass on to the ball.
        BodyOf(pusher)->MovePosition({0, 0, 0.05f * static_cast<float>(i)});
        RaycastHit hit; // a query between the move and the step pushes the move early
        Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit);
        StepFrames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().z, 1.0f, 1e-5f);
    // The box ends at z = 1 with its face at 1.5; adding the ball's radius of 0.5 gives 2.0 as the
    // least the ball must have moved to.
    EXPECT_GT(ball->transform()->position().z, 2.0f); // pushed ahead of the box's face
    EXPECT_GT(BodyOf(ball)->velocity().z, 1.0f);
}

TEST_F(RigidbodyTest, DeactivatingClearsVelocitiesAndReactivatingKeepsThePlace) {
    auto* ball = Ball("ball", {0, 0, 0});
    BodyOf(ball)->SetVelocity({0, 0, 4});
    StepFrames(5);
    // Five steps at 4 m/s have carried the ball to about z = 0.4, so returning to its starting
    // place would be noticed.
    const glm::vec3 at = ball->transform()->position();
    ball->SetActive(false);
    ball->SetActive(true);
    EXPECT_EQ(BodyOf(ball)->velocity(), glm::vec3(0.0f));
    // With the velocity cleared and gravity off, these steps must leave the position exactly as it
    // was.
    StepFrames(5);
    EXPECT_EQ(ball->transform()->position(), at);
}

TEST_F(RigidbodyTest, BadMassIsRefused) {
    auto* ball = Ball("ball", {0, 0, 0});
    BodyOf(ball)->SetMass(0);
    BodyOf(ball)->SetMass(-1);
    // Both values are rejected, so the default mass of 1 remains, and each rejected call logs one
    // error.
    EXPECT_EQ(BodyOf(ball)->mass(), 1.0f);
    EXPECT_EQ(console.On(LogChannel::Error).size(), 2u);
}

} // namespace
