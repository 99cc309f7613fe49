/*
 * Checks that transforms and the physics world stay in step in both directions: changes by code
 * must reach the world before the next step or query, and simulated motion must be written back.
 * Many tests fire a ball along z at an obstacle that has been moved, re-layered or re-parented,
 * and read from the ball's final position whether the change arrived. Others cover bodies added,
 * removed, asleep or copied. The last two shut the engine down and create another, to check that
 * the physics state ends with its engine.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/assets/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Engine;
using namespace PhysicsTests;
using Events = std::vector<std::string>;

namespace {

class SyncTest : public PhysicsTest {};

TEST_F(SyncTest, CollidersMovedByCodeAreWhereTheirTransformsSayAtTheNextStep) {
    // An island (a parent without a body) holding an obstacle, re-parented and moved like a pooled one.
    auto* pool = GameObject::Create("pool");
    pool->transform()->SetPosition({100, 0, 0});
    auto* island = GameObject::Create("island");
    auto* obstacle = Box("obstacle", {0, 0, 0}, {2, 2, 2});
    obstacle->transform()->SetParent(island->transform(), false);
    obstacle->transform()->SetLocalPosition({0, 0, 0});
    // The island keeps its local pose, so it and the obstacle are carried to x = 100, out of the
    // ball's path.
    island->transform()->SetParent(pool->transform(), false);

    auto* ball = Ball("ball", {0, 0, -3});
    auto* onBall = ball->AddComponent<ContactRecorder>();
    BodyOf(ball)->SetVelocity({0, 0, 5});
    StepFrames(5);
    EXPECT_TRUE(onBall->events.empty()); // the obstacle is at x = 100

    // Keeping the local pose of zero brings the island back to the origin. The ball has flown 0.5
    // m by now and is at z = -2.5, still short of the obstacle.
    island->transform()->SetParent(nullptr, false); // back in the corridor
    StepFrames(30);
    // Folded, because the number of Stay events depends on how long the contact lasts. The ball
    // stops at -1.5: the obstacle's face is at -1 and the radius is 0.5.
    EXPECT_EQ(onBall->Folded(), (Events{"CollisionEnter obstacle", "CollisionStay obstacle"}));
    EXPECT_NEAR(ball->transform()->position().z, -1.5f, 0.05f);

    // Teleporting the ball past the obstacle ends the contact.
    ball->transform()->SetPosition({0, 0, 3});
    StepFrames(2);
    EXPECT_EQ(onBall->Folded().back(), "CollisionExit obstacle");
    // At its first speed of 5 m/s the ball would have gone 0.2 m in two steps, so the tolerance of
    // 0.1 also shows that the collision had stopped it.
    EXPECT_NEAR(ball->transform()->position().z, 3.0f, 0.1f);
}

TEST_F(SyncTest, AStaticColliderFollowsItsTransformHoweverItIsMoved) {
    // Only moved transforms are pushed: each way of moving a wall must reach the world.
    const std::vector<std::pair<std::string, void (*)(GameObject*, GameObject*)>> moves = {
        {"itself",
         [](GameObject* wall, GameObject*) {
             wall->transform()->SetPosition({0, 0, 0});
         }},
        {"with its parent",
         [](GameObject*, GameObject* parent) {
             parent->transform()->SetPosition({-100, 0, 0});
         }},
        {"while inactive",
         [](GameObject* wall, GameObject*) {
             wall->SetActive(false);
             wall->transform()->SetPosition({0, 0, 0});
             wall->SetActive(true);
         }},
        {"by a new parent",
         [](GameObject* wall, GameObject* parent) {
             auto* corridor = GameObject::Create("corridor");
             corridor->transform()->SetParent(parent->transform(), false);
             corridor->transform()->SetLocalPosition({-100, 0, 0});
             wall->transform()->SetParent(corridor->transform(), false);
         }},
    };
    for (const auto& [how, move] : moves) {
        SCOPED_TRACE(how);
        auto* parent = GameObject::Create("parent");
        auto* wall = Box("wall", {0, 0, 0}, {2, 2, 0.5f});
        wall->transform()->SetParent(parent->transform(), false);
        wall->transform()->SetLocalPosition({100, 0, 0});
        auto* ball = Ball("ball", {0, 0, -3});
        BodyOf(ball)->SetVelocity({0, 0, 5});
        // Lets the wall enter the world at x = 100 before it is moved, so that the move is a
        // change to a collider already placed there.
        StepFrames(5);
        RaycastHit hit;
        // The ray runs from z = 3 to z = 0. A wall at the origin would be hit at z = 0.25, while
        // the ball at -2.5 is out of reach.
        EXPECT_FALSE(Physics::Raycast({0, 0, 3}, {0, 0, -1}, hit, 3)); // the wall stands aside
        move(wall, parent);
        StepFrames(30);
        // The wall's face is at -0.25, and the ball's radius of 0.5 puts its centre at -0.75.
        EXPECT_NEAR(ball->transform()->position().z, -0.75f, 0.05f);
        Object::DestroyImmediate(ball);
        // Takes the wall along, and the corridor if there is one; the ball has no parent and is
        // destroyed on its own.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(SyncTest, AStaticColliderThatOnlyChangesLayerIsFilteredAnew) {
    Physics::IgnoreLayerCollision(0, 5);
    auto* wall = Box("wall", {0, 0, 0}, {2, 2, 0.5f});
    auto* ball = Ball("ball", {0, 0, -3});
    BodyOf(ball)->SetVelocity({0, 0, 5});
    StepFrames(2);
    // The first two steps ran with the wall on its old layer, where it would stop the ball. Its
    // transform stays untouched, so the layer alone must cause the new filtering.
    wall->SetLayer(5);
    StepFrames(40);
    // 42 steps at 0.1 m each take the ball from -3 to about 1.2, whereas a wall that still
    // collided would hold it at -0.75.
    EXPECT_GT(ball->transform()->position().z, 1.0f);
}

TEST_F(SyncTest, AddingAndRemovingARigidbodyTurnsCollidersDynamicAndStaticAgain) {
    auto* crate = Box("crate", {0, 5, 0}, {1, 1, 1});
    StepFrames(5);
    EXPECT_EQ(crate->transform()->position().y, 5.0f);

    auto* body = crate->AddComponent<Rigidbody>();
    // The link to the body must be there at once, without a step, and must be gone just as
    // promptly after the body is destroyed.
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    StepFrames(10);
    EXPECT_LT(crate->transform()->position().y, 5.0f);

    Object::DestroyImmediate(body);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Read after the removal, so it holds the height the crate had fallen to, where it must now
    // stay.
    const float y = crate->transform()->position().y;
    StepFrames(5);
    EXPECT_EQ(crate->transform()->position().y, y);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, y, -5}, {0, 0, 1}, hit)); // still there, as a static collider
}

TEST_F(SyncTest, TakingAwayWhatASleepingBodyRestsOnWakesIt) {
    // (Nothing sleeps on a kinematic body: Bullet keeps what touches it awake.)
    enum class Support { Static, Dynamic };
    struct Case {
        const char* name;
        Support support;
        void (*takeAway)(GameObject* support);
    };
    const Case cases[] = {
        {"static moved down", Support::Static,
         [](GameObject* s) {
             s->transform()->SetPosition({0, -3, 0});
         }},
        {"static slid aside", Support::Static,
         [](GameObject* s) {
             s->transform()->SetPosition({20, 0, 0});
         }},
        {"static disabled", Support::Static,
         [](GameObject* s) { s->GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"dynamic destroyed", Support::Dynamic, [](GameObject* s) { Object::Destroy(s); }},
        {"dynamic collider disabled", Support::Dynamic,
         [](GameObject* s) { s->GetComponent<BoxCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by a Ref because one case destroys the support while frames run; the Ref is tested
        // before the clean-up at the end of the loop.
        Ref<GameObject> support = Box("support", {0, 0, 0}, {10, 1, 10});
        // Without gravity the dynamic support does not fall away by itself before it is taken
        // away.
        if (c.support == Support::Dynamic) support->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* ball = Ball("ball", {0, 1, 0}, 0.5f, true);
        StepFrames(30);
        BodyOf(ball)->Sleep();
        // Both bodies are put to sleep, so that a support still awake does not disturb the ball.
        if (c.support == Support::Dynamic) BodyOf(support.get())->Sleep();
        StepFrames(5);
        // The ball has to be still asleep after five steps, or finding it awake later would prove
        // nothing about the support being taken away.
        ASSERT_TRUE(BodyOf(ball)->IsSleeping());
        const float restingY = ball->transform()->position().y;

        c.takeAway(support.get());
        StepFrames(20);
        EXPECT_FALSE(BodyOf(ball)->IsSleeping());
        // 20 steps of free fall cover about 0.82 m, so passing 0.5 m leaves room for only a few
        // steps of delay in waking.
        EXPECT_LT(ball->transform()->position().y, restingY - 0.5f);
        Object::DestroyImmediate(ball);
        if (support) Object::DestroyImmediate(support.get());
    }
}

TEST_F(SyncTest, ABodyChangedByCodeBetweenStepsGoesOnFromWhereItWasPut) {
    // A body flying without turning keeps the rotation of its last write-back; any change by code
    // between steps must still be pushed as a teleport, and a turn written back.
    const glm::quat turn = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 2, 0)));
    // The changes are plain function pointers and cannot capture, so the rotation is handed in as
    // an argument.
    const std::vector<std::pair<std::string, void (*)(GameObject*, GameObject*, glm::quat)>> changes = {
        {"moved itself",
         [](GameObject* ball, GameObject*, glm::quat) {
             ball->transform()->SetPosition({3, 1, 0});
         }},
        {"turned itself",
         [](GameObject* ball, GameObject*, glm::quat q) { ball->transform()->SetRotation(q); }},
        {"moved with its parent",
         [](GameObject*, GameObject* parent, glm::quat) {
             parent->transform()->Translate({0, 2, 0}, false);
         }},
        {"turned with its parent",
         [](GameObject*, GameObject* parent, glm::quat q) { parent->transform()->SetRotation(q); }},
        {"put where it is", [](GameObject* ball, GameObject*,
                               glm::quat) { ball->transform()->SetPosition(ball->transform()->position()); }},
        {"set spinning",
         [](GameObject* ball, GameObject*, glm::quat) {
             // 20 rad/s over one step of 0.02 s is 0.4 rad, about 23 degrees, well over the 10
             // degrees asked for below.
             BodyOf(ball)->SetAngularVelocity({0, 0, 20});
         }},
    };
    for (const auto& [how, change] : changes) {
        SCOPED_TRACE(how);
        auto* parent = GameObject::Create("parent");
        // An offset and turned parent makes the ball's local pose differ from its world pose, so
        // mixing up the two would show in the results.
        parent->transform()->SetPositionAndRotation({1, 0, 2}, Quaternion::Euler(0, 30, 0));
        auto* ball = Ball("ball", {0, 0, 0});
        ball->transform()->SetParent(parent->transform());
        Rigidbody* body = BodyOf(ball);
        body->SetVelocity({0, 0, 5});
        StepFrames(5);
        const glm::quat flying = ball->transform()->rotation();

        change(ball, parent, turn);
        // Read after the change and before the step: this is the pose the simulation has to
        // continue from. One step at 5 m/s then adds 0.1 m along the world's z, also when the ball
        // or its parent was turned.
        const glm::vec3 placed = ball->transform()->position();
        const glm::quat rotation = ball->transform()->rotation();
        StepFrames(1);
        EXPECT_LT(glm::distance(ball->transform()->position(), placed + glm::vec3(0, 0, 0.1f)), 1e-4f);
        if (how == std::string("set spinning"))
            EXPECT_GT(Quaternion::Angle(ball->transform()->rotation(), flying), 10.0f);
        else
            EXPECT_LT(Quaternion::Angle(ball->transform()->rotation(), rotation), 1e-2f);
        // The transform says what the world holds.
        EXPECT_LT(glm::distance(ball->transform()->position(), body->position()), 1e-4f);
        EXPECT_LT(Quaternion::Angle(ball->transform()->rotation(), body->rotation()), 1e-2f);
        Object::DestroyImmediate(parent);
    }
}

TEST_F(SyncTest, MovePositionWaitsForTheStepEvenWhenARaycastSyncsTheWorld) {
    auto* ball = Ball("ball", {0, 0, 0});
    StepFrames(1);
    BodyOf(ball)->MovePosition({0, 0, 5});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    // The query may bring the world up to date, but it must not carry out the pending move; the
    // ball gets to z = 5 only with the step below.
    EXPECT_EQ(ball->transform()->position(), glm::vec3(0, 0, 0));
    StepFrames(1);
    EXPECT_NEAR(ball->transform()->position().z, 5.0f, 1e-4f);
}

TEST_F(SyncTest, AScaledColliderGrowsWithItsTransform) {
    auto* box = Box("box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    box->transform()->SetLocalScale({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    // Scale 4 makes the box reach 2 m from its centre, so the ray from z = -5 hits after 3 m. No
    // step lies between the scaling and the query.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().extents.z, 2.0f, 1e-6f);
}

TEST_F(SyncTest, ACopyKeepsThePhysicsSettingsAndTakesPartAtOnce) {
    auto* original = GameObject::Create("crate");
    auto* body = original->AddComponent<Rigidbody>();
    body->SetMass(3);
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* box = original->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 4});
    box->SetCenter({0, 1, 0});
    box->SetTrigger(true);
    auto* capsule = original->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);

    GameObject* copy = Instantiate(original, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* copiedBody = copy->GetComponent<Rigidbody>();
    // The pointer is used in the lines below, so the test stops here if the copy has no body.
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_EQ(copiedBody->mass(), 3.0f);
    EXPECT_FALSE(copiedBody->useGravity());
    EXPECT_EQ(copiedBody->constraints(), RigidbodyConstraints::FreezeRotation);
    auto* copiedBox = copy->GetComponent<BoxCollider>();
    EXPECT_EQ(copiedBox->size(), glm::vec3(1, 2, 4));
    EXPECT_EQ(copiedBox->center(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(copiedBox->isTrigger());
    // The copied collider must belong to the copy's own body, not to the one on the original.
    EXPECT_EQ(copiedBox->attachedRigidbody(), copiedBody);
    EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->direction(), 0);

    // In the world with its own size at once: the capsule lies along x, 2 m long.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), copy->GetComponent<CapsuleCollider>());
    // The ray starts inside the original's capsule, which therefore is not hit. The copy's centre
    // is at x = 10 and its end 1 m nearer, at 9.
    EXPECT_NEAR(hit.distance, 9.0f, 5e-3f);
}

TEST_F(SyncTest, TheWorldStartsAfreshWithEveryEngine) {
    // Gravity, the layer pair and the ball are all state that the next engine must not inherit.
    Physics::SetGravity({0, -1, 0});
    Physics::IgnoreLayerCollision(3, 4);
    Ball("ball", {0, 0, 0}, 0.5f, true);
    ASSERT_NE(PhysicsWorld::Get(), nullptr);

    Loop::Shutdown();
    EXPECT_EQ(PhysicsWorld::Get(), nullptr);
    Loop::Create(std::make_unique<ManualClock>());
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    auto* ball = Ball("ball", {0, 0, 0}, 0.5f, true);
    for (int i = 0; i < 5; ++i) {
        // The new loop was created with a ManualClock, which makes the cast valid. Advancing it by
        // one fixed step per frame lets each frame simulate once.
        static_cast<ManualClock&>(loop().clock()).Advance(0.02);
        loop().RunFrame();
    }
    EXPECT_LT(ball->transform()->position().y, 0.0f); // stepped by the new engine
}

// Calls into physics from its destruction callback, which runs here while the engine shuts down.
class SetsGravityOnDestroy : public Behaviour {
public:
    void OnDestroy() override { Physics::SetGravity({0, -1, 0}); }
};

TEST_F(SyncTest, NoWorldIsMadeForAnEngineThatIsShuttingDown) {
    // The test creates no body or collider, so the gravity call during shutdown is what could
    // bring a world into being.
    GameObject::Create("late")->AddComponent<SetsGravityOnDestroy>();
    Loop::Shutdown();
    EXPECT_EQ(PhysicsWorld::Get(), nullptr) << "it would outlive its engine";
    Loop::Create(std::make_unique<ManualClock>());
    // The gravity set during the shutdown must not carry over: the new engine starts with the
    // default.
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
}

} // namespace
