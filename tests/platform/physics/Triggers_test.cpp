/*
 * Checks which trigger events the physics reports, for which pairs of colliders and to which
 * object. The tests build a small scene with the fixture's Box and Ball or by hand, attach
 * ContactRecorder components, run a number of frames and compare what was recorded with the exact
 * expected list. Recorders go on before the frames run, so the first contact is seen too. Mover
 * drives the kinematic bodies from FixedUpdate at the speed that the dynamic ones get as velocity,
 * so one set of expected distances fits both.
 */
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTests;
using Events = std::vector<std::string>;

namespace {

class TriggersTest : public PhysicsTest {};

/// Moves its object by (0, 0, speed · dt) every fixed step, one way or another.
class Mover : public Behaviour {
public:
    enum class Way { MovePosition, Transform };
    Way way = Way::MovePosition;
    float speed = 5;
    // The factor 0.02 stands for the length of a fixed step, so the default speed of 5 gives 0.1
    // per step and 8 over 80 steps. A different step length would break the distances the tests
    // count on.
    void FixedUpdate() override {
        const glm::vec3 next = transform()->position() + glm::vec3(0, 0, speed * 0.02f);
        // MovePosition goes through the Rigidbody, which must sit on the same object; the other
        // way writes the transform directly and leaves physics to pick the change up.
        if (way == Way::MovePosition)
            GetComponent<Rigidbody>()->MovePosition(next);
        else
            transform()->SetPosition(next);
    }
};

TEST_F(TriggersTest, BodyCrossingATriggerEntersAndExitsOnceOnBothSides) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball)> drive;
    };
    const std::vector<Case> cases = {
        {"dynamic",
         [](GameObject* b) {
             b->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
         }},
        {"kinematic, MovePosition",
         [](GameObject* b) {
             b->GetComponent<Rigidbody>()->SetKinematic(true);
             b->AddComponent<Mover>()->way = Mover::Way::MovePosition;
         }},
        {"kinematic, moved transform",
         [](GameObject* b) {
             b->GetComponent<Rigidbody>()->SetKinematic(true);
             b->AddComponent<Mover>()->way = Mover::Way::Transform;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh pair, and the names matter because they appear in the recorded
        // events.
        auto* volume = Box("volume", {0, 0, 0}, {2, 2, 2}, true);
        auto* ball = Ball("ball", {0, 0, -3});
        auto* onVolume = volume->AddComponent<ContactRecorder>();
        auto* onBall = ball->AddComponent<ContactRecorder>();
        c.drive(ball);

        StepFrames(80); // 8 m: well through the volume
        // From -3 the ball travels 80 · 0.1 = 8 to about z = 5, so passing 3 leaves room for small
        // differences between the three ways of moving.
        EXPECT_GT(ball->transform()->position().z, 3.0f);
        EXPECT_EQ(onVolume->Folded(), (Events{"TriggerEnter ball", "TriggerStay ball", "TriggerExit ball"}));
        EXPECT_EQ(onBall->Folded(),
                  (Events{"TriggerEnter volume", "TriggerStay volume", "TriggerExit volume"}));

        // Without this the next case would start with the previous volume and ball still in the
        // scene.
        Object::DestroyImmediate(volume);
        Object::DestroyImmediate(ball);
    }
}

TEST_F(TriggersTest, ADynamicBodyPassesThroughATriggerUnslowed) {
    Box("volume", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Ball("ball", {0, 0, -3});
    BodyOf(ball)->SetVelocity({0, 0, 5});
    StepFrames(80);
    EXPECT_NEAR(BodyOf(ball)->velocity().z, 5.0f, 1e-4f);
    // -3 + 80 · 0.1 = 5: any slowing inside the volume would leave the ball short of this.
    EXPECT_NEAR(ball->transform()->position().z, 5.0f, 1e-3f);
}

TEST_F(TriggersTest, ATriggerOnABodysChildReportsToTheBodysObject) {
    auto* wall = Box("wall", {0, 0, 0}, {2, 2, 2});
    auto* player = GameObject::Create("player");
    player->transform()->SetPosition({0, 0, -4});
    player->AddComponent<Rigidbody>()->SetKinematic(true);
    player->AddComponent<Mover>();
    auto* sensor = GameObject::Create("sensor");
    sensor->transform()->SetParent(player->transform(), false);
    // One unit ahead of the player puts the sensor's centre at z = -3 in the world.
    sensor->transform()->SetLocalPosition({0, 0, 1});
    sensor->AddComponent<SphereCollider>()->SetTrigger(true);
    auto* onPlayer = player->AddComponent<ContactRecorder>();
    auto* onWall = wall->AddComponent<ContactRecorder>();

    StepFrames(20); // sensor front from -2.5 to -0.5: into the wall, the player still outside
    EXPECT_EQ(onPlayer->Folded(), (Events{"TriggerEnter wall", "TriggerStay wall"}));
    // The wall is told of the object holding the collider, "sensor", while the sensor's own events
    // go up to the player, which holds the body.
    EXPECT_EQ(onWall->Folded(), (Events{"TriggerEnter sensor", "TriggerStay sensor"}));
}

TEST_F(TriggersTest, PairsWithoutABodyOrWithoutADynamicSideReportNothing) {
    struct Case {
        const char* name;
        std::function<GameObject*()> makeOther;
    };
    // Sets no position and always uses the name "other", so two of these balls overlap each other
    // and the last check can expect that name.
    auto kinematicBall = [] {
        auto* b = GameObject::Create("other");
        b->AddComponent<Rigidbody>()->SetKinematic(true);
        b->AddComponent<SphereCollider>();
        return b;
    };
    const std::vector<Case> cases = {
        {"static box in static box",
         [] {
             return Box("other", {0.5f, 0, 0}, {1, 1, 1});
         }},
        {"static trigger in static box",
         [] {
             return Box("other", {0.5f, 0, 0}, {1, 1, 1}, true);
         }},
        {"kinematic body in static box", kinematicBall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = Box("box", {0, 0, 0}, {2, 2, 2});
        GameObject* other = c.makeOther();
        auto* onBox = box->AddComponent<ContactRecorder>();
        auto* onOther = other->AddComponent<ContactRecorder>();
        StepFrames(3);
        EXPECT_TRUE(onBox->events.empty());
        EXPECT_TRUE(onOther->events.empty());
        Object::DestroyImmediate(box);
        Object::DestroyImmediate(other);
    }

    // Two kinematic bodies overlapping: nothing either, unless one is a trigger.
    auto* a = kinematicBall();
    auto* b = kinematicBall();
    auto* onA = a->AddComponent<ContactRecorder>();
    StepFrames(3);
    EXPECT_TRUE(onA->events.empty());
    b->GetComponent<SphereCollider>()->SetTrigger(true);
    // One step after the switch gives the Enter alone; a Stay would need a further step.
    StepFrames(1);
    EXPECT_EQ(onA->Folded(), (Events{"TriggerEnter other"}));
}

} // namespace
