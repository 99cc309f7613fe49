/*
 * Checks which contact callbacks a collision raises, on which objects and with what data. Most
 * tests launch a ball along z at a fixed box, step the simulation and read the events that
 * ContactRecorder components collected. Folded merges repeats, which keeps the expected lists
 * independent of how many steps a contact lasts. Later tests cover what happens to a contact if an
 * object is disabled, destroyed, moved to another layer or asleep.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTests;
using Events = std::vector<std::string>;

namespace {

class ContactsTest : public PhysicsTest {
protected:
    /// A 2 m box at the origin and a ball launched at its -z face at 5 m/s; after 40 steps the ball
    /// rests against the face.
    void LaunchBallAtBox() {
        box = Box("box", {0, 0, 0}, {2, 2, 2});
        ball = Ball("ball", {0, 0, -3});
        onBox = box->AddComponent<ContactRecorder>();
        onBall = ball->AddComponent<ContactRecorder>();
        BodyOf(ball)->SetVelocity({0, 0, 5});
        // The near face is at z = -1 and the ball touches it with its centre at -1.5. That is 1.5
        // m at 5 m/s, or 15 steps of 0.02 s, which leaves about 25 steps of contact.
        StepFrames(40);
    }

    // Plain pointers that own nothing, filled in by LaunchBallAtBox or by the test itself. They
    // dangle once their object is destroyed, until the next assignment.
    GameObject* box = nullptr;
    GameObject* ball = nullptr;
    ContactRecorder* onBox = nullptr;
    ContactRecorder* onBall = nullptr;
};

TEST_F(ContactsTest, SphereLaunchedAtBoxEntersOnceStaysWhileTouchingAndExitsOnceWhenItLeaves) {
    box = Box("box", {0, 0, 0}, {2, 2, 2});
    ball = Ball("ball", {0, 0, -3});
    onBox = box->AddComponent<ContactRecorder>();
    onBox->SetEnabled(false); // contacts reach disabled behaviours too
    onBall = ball->AddComponent<ContactRecorder>();
    BodyOf(ball)->SetVelocity({0, 0, 5});

    StepFrames(40);
    EXPECT_EQ(onBall->Folded(), (Events{"CollisionEnter box", "CollisionStay box"}));
    // Folded hides the repeats, so this confirms that Stay really came step after step.
    EXPECT_GT(onBall->Count("CollisionStay box"), 10);
    EXPECT_NEAR(ball->transform()->position().z, -1.5f, 0.05f);

    BodyOf(ball)->SetVelocity({0, 0, -5});
    StepFrames(10);
    EXPECT_EQ(onBall->Folded(), (Events{"CollisionEnter box", "CollisionStay box", "CollisionExit box"}));
    EXPECT_EQ(onBox->Folded(), (Events{"CollisionEnter ball", "CollisionStay ball", "CollisionExit ball"}));
    // Both sides must get the same number of callbacks, Stay included.
    EXPECT_EQ(onBox->events.size(), onBall->events.size());
}

TEST_F(ContactsTest, EnterDescribesTheOtherSideWithContactPointsAndApproachVelocity) {
    LaunchBallAtBox();
    ASSERT_EQ(onBall->enters.size(), 1u);
    ASSERT_EQ(onBox->enters.size(), 1u);

    const Collision& seenByBall = onBall->enters[0];
    EXPECT_EQ(seenByBall.collider.get(), box->GetComponent<BoxCollider>());
    // The box has a collider but no Rigidbody, so the body is null while the collider and object
    // are still filled in.
    EXPECT_EQ(seenByBall.rigidbody.get(), nullptr);
    EXPECT_EQ(seenByBall.gameObject.get(), box);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].point.z, -1.0f, 0.05f);
    EXPECT_NEAR(seenByBall.contacts[0].normal.z, -1.0f, 1e-3f); // from the box towards the ball
    EXPECT_NEAR(seenByBall.relativeVelocity.z, -5.0f, 1e-3f);   // the box as seen from the ball

    const Collision& seenByBox = onBox->enters[0];
    EXPECT_EQ(seenByBox.rigidbody.get(), BodyOf(ball));
    EXPECT_EQ(seenByBox.gameObject.get(), ball);
    ASSERT_FALSE(seenByBox.contacts.empty());
    EXPECT_NEAR(seenByBox.contacts[0].normal.z, 1.0f, 1e-3f);
    // Each side sees the other's motion relative to itself, so the sign flips. The value is the
    // speed of approach, although the ball has been stopped by the contact.
    EXPECT_NEAR(seenByBox.relativeVelocity.z, 5.0f, 1e-3f);
}

TEST_F(ContactsTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
    box = Box("box", {0, 0, 0}, {2, 2, 2});
    auto* body = GameObject::Create("body");
    body->transform()->SetPosition({0, 0, -4});
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* hull = GameObject::Create("hull");
    hull->transform()->SetParent(body->transform(), false);
    hull->transform()->SetLocalPosition({0, 0, 1}); // off the body's origin: a compound shape
    hull->AddComponent<SphereCollider>();
    auto* onBody = body->AddComponent<ContactRecorder>();
    auto* onHull = hull->AddComponent<ContactRecorder>();
    onBox = box->AddComponent<ContactRecorder>();
    ASSERT_EQ(hull->GetComponent<SphereCollider>()->attachedRigidbody(), BodyOf(body));

    // The hull's centre starts at -4 + 1 = -3, the same place as the ball in the other tests.
    BodyOf(body)->SetVelocity({0, 0, 5});
    StepFrames(40);
    EXPECT_EQ(onBody->Folded(), (Events{"CollisionEnter box", "CollisionStay box"}));
    EXPECT_EQ(onHull->Folded(), (Events{"CollisionEnter box", "CollisionStay box"}));
    // The box is told of the child that carries the collider, not of the parent that carries the
    // body.
    EXPECT_EQ(onBox->Folded(), (Events{"CollisionEnter hull", "CollisionStay hull"}));
    // The hull touches the face; the body's origin sits one metre behind it.
    EXPECT_NEAR(body->transform()->position().z, -2.5f, 0.05f);
}

TEST_F(ContactsTest, LeavingTheWorldEndsContactsWithoutExitAndComingBackStartsAfresh) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, bool present)> set;
    };
    const std::vector<Case> cases = {
        {"collider disabled",
         [](GameObject* b, bool on) { b->GetComponent<SphereCollider>()->SetEnabled(on); }},
        {"object deactivated", [](GameObject* b, bool on) { b->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchBallAtBox();
        // Drops the Enter and Stay of the launch, so that anything recorded from here on comes
        // from the removal.
        onBox->events.clear();

        c.set(ball, false);
        StepFrames(3);
        EXPECT_TRUE(onBox->events.empty());

        c.set(ball, true);
        StepFrames(2);
        // The ball comes back where it rested, touching the face, so two steps are enough for a
        // new Enter and a Stay.
        EXPECT_EQ(onBox->Folded(), (Events{"CollisionEnter ball", "CollisionStay ball"}));

        // The next case launches a new pair at the same spot, so the old one has to be gone at
        // once.
        Object::DestroyImmediate(box);
        Object::DestroyImmediate(ball);
    }
}

// Destroys the other object in the middle of the callback round, while further callbacks for the
// same contact may still be due.
class DestroyOnEnter : public Behaviour {
public:
    void OnCollisionEnter(const Collision& collision) override {
        Object::DestroyImmediate(collision.gameObject.get());
    }
};

TEST_F(ContactsTest, ACallbackMayDestroyWhatItTouches) {
    box = Box("box", {0, 0, 0}, {2, 2, 2});
    // Added before the recorder, so that it is called first.
    box->AddComponent<DestroyOnEnter>();
    onBox = box->AddComponent<ContactRecorder>();
    ball = Ball("ball", {0, 0, -3});
    // The raw pointer dangles after the destruction; the Ref turns false instead and can still be
    // tested.
    Ref<GameObject> ballRef(ball);
    BodyOf(ball)->SetVelocity({0, 0, 5});

    StepFrames(40);
    EXPECT_FALSE(ballRef);
    // The ball was gone before the recorder's turn, and a vanished contact has no exit.
    EXPECT_TRUE(onBox->events.empty());
}

TEST_F(ContactsTest, IgnoredLayersPassThroughEachOther) {
    Physics::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and asked as (9, 8): the order of the layers doesn't matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->SetLayer(8);
    ball = Ball("ball", {0, 0, -3});
    ball->SetLayer(9);
    onBall = ball->AddComponent<ContactRecorder>();
    BodyOf(ball)->SetVelocity({0, 0, 5});

    StepFrames(60);
    EXPECT_TRUE(onBall->events.empty());
    // 60 steps of 0.02 s at 5 m/s are 6 m, from -3 to 3, so the ball crossed the box without being
    // slowed.
    EXPECT_NEAR(ball->transform()->position().z, 3.0f, 1e-3f);

    // Back on a colliding layer, the ball stops at the far face on its way back.
    ball->SetLayer(0);
    BodyOf(ball)->SetVelocity({0, 0, -5});
    StepFrames(40);
    EXPECT_EQ(onBall->Folded(), (Events{"CollisionEnter box", "CollisionStay box"}));
    // The far face is at z = 1, plus 0.5 for the ball's radius.
    EXPECT_NEAR(ball->transform()->position().z, 1.5f, 0.05f);
}

} // namespace

TEST_F(ContactsTest, ASleepingBodyKeepsItsRestingContactThroughLayerChanges) {
    // Neither change alters whether ball and floor collide, so their contact has to survive both.
    const std::pair<const char*, void (*)(GameObject * ball)> changes[] = {
        {"an unrelated matrix change", [](GameObject*) { Physics::IgnoreLayerCollision(20, 21); }},
        {"its own layer", [](GameObject* ball) { ball->SetLayer(3); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The floor's top is at y = 0.5 and the ball of radius 0.5 is centred at 1, so it starts
        // out just touching.
        auto* floor = Box("floor", {0, 0, 0}, {10, 1, 10});
        auto* ball = Ball("ball", {0, 1, 0}, 0.5f, true);
        auto* onBall = ball->AddComponent<ContactRecorder>();
        StepFrames(30);
        // Puts the body to sleep explicitly instead of waiting for the simulation to do so.
        BodyOf(ball)->Sleep();
        StepFrames(5);
        onBall->events.clear();

        change(ball);
        StepFrames(3);
        // Taking the body out and putting it back to apply the new filter would show up as an Exit
        // or a second Enter. Stay is left unchecked.
        EXPECT_EQ(onBall->Count("CollisionExit floor"), 0);
        EXPECT_EQ(onBall->Count("CollisionEnter floor"), 0);
        Object::DestroyImmediate(ball);
        Object::DestroyImmediate(floor);
    }
}
