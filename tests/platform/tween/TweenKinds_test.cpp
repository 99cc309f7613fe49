/*
 * Checks what each kind of tween writes to its subject: positions, scales, rotations, colours,
 * volumes and plain values passed through callbacks. The usual pattern is to start a tween, look
 * at it halfway with a small tolerance, then look at the end, often with exact equality because
 * the final write must be the requested value itself. Linear ease is set wherever a halfway value
 * is to be read off directly. Several tests also change the subject from outside during the tween,
 * to show which parts of it the tween leaves alone.
 */
#include "TweenFixture.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

using namespace Engine;
using TweenTests::ExpectNear;

namespace {

class TweenKindsTest : public TweenTests::TweenTest {};

TEST_F(TweenKindsTest, MoveFollowsItsEaseAndLandsExactlyOnTheTargetAtTheEnd) {
    Transform* linear = NewTransform("linear");
    Transform* byDefault = NewTransform("default");
    int completions = 0;
    Tween tween =
        Tweens::Move(linear, {10, 0, -4}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // No ease is set here, so this one shows the default: OutQuad gives 1 - 0.5^2 = 0.75 at half
    // time, hence 7.5.
    Tweens::Move(byDefault, {10, 0, 0}, 1.0f);

    RunFor(0.5);
    ExpectNear(linear->position(), {5, 0, -2});
    EXPECT_NEAR(byDefault->position().x, 7.5f, 1e-3f); // OutQuad at one half
    EXPECT_TRUE(tween.IsActive());

    RunFor(0.5);
    EXPECT_EQ(linear->position(), glm::vec3(10, 0, -4));
    EXPECT_EQ(byDefault->position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Runs on past the end to show that completion is not reported again.
    RunFor(0.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKindsTest, TheEndValueIsExactWhereFloatArithmeticWouldMissIt) {
    // 2.2 + (0.3 - 2.2) * 1 is 0.29999995 in floats; code waiting for "alpha is 1" needs the exact end.
    Transform* t = NewTransform();
    t->SetPosition({2.2f, -1.3f, 0.3f});
    auto* tint = GameObject::Create("tint")->AddComponent<TweenTests::Tint>();
    tint->colour.a = 0.7f;
    Tweens::Move(t, {0.3f, 0.9f, 0.05f}, 0.1f);
    // OutBack overshoots, so alpha dips below 0.05 and comes back. The last write must be exact
    // even with an ease that does not approach its end from one side.
    Tweens::Fade(*tint, 0.05f, 0.1f).SetEase(Ease::OutBack);
    RunFor(0.1);
    EXPECT_EQ(t->position(), glm::vec3(0.3f, 0.9f, 0.05f));
    EXPECT_EQ(tint->colour.a, 0.05f);
}

TEST_F(TweenKindsTest, LocalMovesAndScaleWorkUnderAParentAndMoveLocalYLeavesTheOtherAxesFree) {
    Transform* parent = NewTransform("parent");
    parent->SetPosition({100, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* local = NewTransform("local");
    // Passing false keeps the local values, so the child starts at local zero, which is 100 on x
    // in the world.
    local->SetParent(parent, false);
    Transform* lift = NewTransform("lift");
    lift->SetLocalPosition({1, 0, 1});
    Transform* grow = NewTransform("grow");

    Tweens::MoveLocal(local, {0, 5, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocalY(lift, 4, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(grow, 3.0f, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    // The tween of local y must take x and z from the transform as they are on each frame. Had it
    // stored them at the start, the next frame would put x back to 1.
    lift->SetLocalPosition(lift->localPosition() + glm::vec3(1, 0, 0)); // someone else moves x
    ExpectNear(local->localPosition(), {0, 2.5f, 0});
    ExpectNear(grow->localScale(), {2, 2, 2});

    RunFor(0.5);
    ExpectNear(local->localPosition(), {0, 5, 0});
    // The parent's offset and scale apply on top of the local end value: x is 100 + 2 * 0 and y is
    // 2 * 5 = 10.
    ExpectNear(local->position(), {100, 10, 0});
    ExpectNear(lift->localPosition(), {2, 4, 1});
    ExpectNear(grow->localScale(), {3, 3, 3});
}

TEST_F(TweenKindsTest, SnappingMovesInWholeUnits) {
    Transform* t = NewTransform();
    // The last argument turns on snapping of the written position.
    Tweens::Move(t, {10, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
    RunFor(0.24);
    EXPECT_EQ(t->position(), glm::vec3(2, 0, 0)); // 2.4
    RunFor(0.04);
    // Reaching 3 and not 2 shows that snapping rounds to the nearest unit and does not cut off the
    // fraction.
    EXPECT_EQ(t->position(), glm::vec3(3, 0, 0)); // 2.8
}

TEST_F(TweenKindsTest, RotationsReachTheirOrientationInWorldOrLocalSpace) {
    Transform* parent = NewTransform("parent");
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* world = NewTransform("world");
    world->SetParent(parent, false);
    Transform* local = NewTransform("local");
    local->SetParent(parent, false);

    // The child starts with a world yaw of 90 taken from its parent. Reaching world identity
    // therefore means a local yaw of -90, which the tween has to work out from the parent's
    // rotation.
    Tweens::Rotate(world, {0, 0, 0}, 1.0f);
    Tweens::RotateLocal(local, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    // Halfway from 0 to 90 in the parent's space. The parent's own yaw must not enter into it.
    EXPECT_NEAR(Quaternion::Angle(local->localRotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    RunFor(0.5);
    EXPECT_NEAR(Quaternion::Angle(world->rotation(), Quaternion::identity()), 0.0f, 0.05f);
    // The local yaw of 90 adds to the parent's 90.
    EXPECT_NEAR(Quaternion::Angle(local->rotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.05f);
}

TEST_F(TweenKindsTest, AddedRotationsTurnAboutTheirAxesByAnyAmount) {
    // Each object first faces +x (yawed 90); then pitches by 90.
    Transform* ownAxes = NewTransform("own");
    Transform* worldAxes = NewTransform("world");
    Transform* twice = NewTransform("twice");
    for (Transform* t : {ownAxes, worldAxes})
        t->SetRotation(Quaternion::Euler(0, 90, 0));

    Tweens::RotateAdd(ownAxes, {90, 0, 0}, 1.0f);
    Tweens::Rotate(worldAxes, {90, 0, 0}, 1.0f, RotateMode::WorldAxisAdd);
    // Two whole turns end in the orientation they began with, so blending between the start and
    // end orientations would not move at all. The angle itself has to be tweened: a tenth of 720
    // is 72.
    Tweens::RotateAdd(twice, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);

    RunFor(0.1); // 72 degrees of yaw
    ExpectNear(twice->forward(), Quaternion::Euler(0, 72, 0) * Vector3::forward, 1e-3f);
    RunFor(0.9);
    // Facing +x, a positive pitch about the object's own x axis tips its nose straight down.
    ExpectNear(ownAxes->forward(), Vector3::down, 1e-4f);    // about its own x (world -z)
    ExpectNear(worldAxes->forward(), Vector3::right, 1e-4f); // about world x: facing +x stays
    // Turning 90 degrees about world x leaves the facing unchanged but rolls the up vector onto
    // world forward. This tells a real turn apart from no turn.
    ExpectNear(worldAxes->up(), Vector3::forward, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(twice->rotation(), Quaternion::identity()), 0.0f, 0.05f);
}

TEST_F(TweenKindsTest, FastBeyond360TurnsThroughTheWholeAngleWhileFastTakesTheShortWay) {
    Transform* beyond = NewTransform("beyond");
    Transform* fast = NewTransform("fast");
    // The angle is followed as given, so half time is a turn of 180 degrees and the object faces
    // back.
    Tweens::RotateLocal(beyond, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // A yaw of 360 is the same orientation as the start, so the short way is no turn at all.
    Tweens::RotateLocal(fast, {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    ExpectNear(beyond->forward(), Vector3::back, 1e-3f);
    ExpectNear(fast->forward(), Vector3::forward, 1e-4f);
}

TEST_F(TweenKindsTest, FadeChangesOnlyAlphaWhileColorToAndVolumeDriveTheWholeValue) {
    auto* fading = GameObject::Create("fading")->AddComponent<TweenTests::Tint>();
    auto* recolour = GameObject::Create("recolour")->AddComponent<TweenTests::Tint>();
    auto* speaker = GameObject::Create("speaker")->AddComponent<TweenTests::Speaker>();
    // Black is opaque, so alpha runs from 1 to 0.5 and is 0.75 at half time, while red runs from 0
    // to 1.
    recolour->colour = Color::black;

    Tween fade = Tweens::Fade(*fading, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ColorTo(*recolour, Color::red.WithAlpha(0.5f), 1.0f).SetEase(Ease::Linear);
    Tweens::Volume(*speaker, 0.0f, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    // The fade must read the current colour on each frame and replace its alpha alone. Writing
    // back a colour remembered from the start would undo this green.
    fading->colour.g = 0.25f; // someone else tints it meanwhile
    EXPECT_NEAR(fading->colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(recolour->colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(recolour->colour.a, 0.75f, 1e-4f);
    EXPECT_NEAR(speaker->volume, 0.5f, 1e-4f);
    // The fade is found under the component it was given, without a SetTarget call.
    EXPECT_TRUE(Tweens::IsTweening(fading));

    RunFor(0.5);
    // The green set from outside is still there beside the exact end alpha.
    EXPECT_EQ(fading->colour, (Color{1, 0.25f, 1, 0}));
    EXPECT_EQ(recolour->colour, Color::red.WithAlpha(0.5f));
    EXPECT_EQ(speaker->volume, 0.0f);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenKindsTest, ValueTweensReadTheirStartWhenTheyStartOrUseTheGivenOne) {
    float speed = 10;
    glm::vec3 point(0);
    Color colour = Color::white;
    std::vector<float> steps;
    // In this form the start comes from the getter, not from an argument. Its reading is put off
    // until the tween starts, which the change of speed below relies on.
    Tweens::Value([&] { return speed; }, [&](float v) { speed = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Value([&] { return point; }, [&](glm::vec3 v) { point = v; }, glm::vec3(2, 4, 6), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Value(Color::white, Color::black, 1.0f, [&](Color c) { colour = c; }).SetEase(Ease::Linear);
    // Five frames long, so the setter should receive 20, 40, 60, 80 and 100.
    Tweens::Value(0.0f, 100.0f, 0.1f, [&](float v) { steps.push_back(v); }).SetEase(Ease::Linear);
    speed = 20; // changed after making the tween, before its first frame: the tween starts from here

    RunFor(0.5);
    // Halfway from 20 to 0 is 10. A start read when the tween was made would have given 5.
    EXPECT_NEAR(speed, 10.0f, 1e-3f);
    ExpectNear(point, {1, 2, 3});
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_EQ(colour.a, 1.0f);
    // Half a second has passed, so a count of five also shows that the setter is not called after
    // the end. The assertion stops the test before steps is indexed if the count is wrong.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(steps[0], 20.0f, 1e-3f);
    EXPECT_EQ(steps.back(), 100.0f);

    RunFor(0.5);
    EXPECT_EQ(speed, 0.0f);
    EXPECT_EQ(point, glm::vec3(2, 4, 6));
    EXPECT_EQ(colour, Color::black);
}

TEST_F(TweenKindsTest, MissingSubjectsAreLoggedAndGiveAnInactiveTween) {
    // SetEase is called on the inactive result on purpose: a chain of setters must tolerate a
    // tween that was never made.
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1.0f).SetEase(Ease::Linear).IsActive());
    EXPECT_FALSE(Tweens::Value(
                     std::function<float()>(), [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    // The form with a given start needs no getter, but an empty setter is refused in the same way.
    EXPECT_FALSE(Tweens::Value(0.0f, 1.0f, 1.0f, std::function<void(float)>()).IsActive());
    EXPECT_TRUE(console.Contains("Tweens::Move: the transform is null."));
    EXPECT_TRUE(console.Contains("Tweens::Value: the getter or setter is empty."));
    // A refused tween must not be left behind in the count of active ones.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
