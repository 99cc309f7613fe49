/*
 * Exercises ending tweens from outside their normal run: through a handle, by target, by
 * destroying the target, from inside their own callbacks, and by shutting the engine down. A test
 * typically builds tweens whose callbacks append a name to the fixture's events list, advances
 * frames of 0.02 s, ends something, then checks both the object's state and the exact list. Extra
 * time is often run after the ending, because a tween that wrongly survived would show itself only
 * in later frames.
 */
#include <memory>

#include "TweenFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"

using namespace Engine;
using TweenTests::ExpectNear;

namespace {

class TweenControlTest : public TweenTests::TweenTest {};

TEST_F(TweenControlTest, KillWithoutCompletingStopsWhereItIsAndWithCompletingJumpsToTheEnd) {
    Transform* stopped = NewTransform("stopped");
    Transform* finished = NewTransform("finished");
    Tween stop = Tweens::Move(stopped, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Record("stopped"));
    // Three loops of 1 s leave this tween in its first loop at 0.3 s, so Kill(true) has to skip
    // the other loops as well and still report completion once.
    Tween finish = Tweens::Move(finished, {10, 0, 0}, 1.0f).SetLoops(3).OnComplete(Record("finished"));
    RunFor(0.3);
    stop.Kill();
    finish.Kill(true);
    // Linear motion covers 10 units in 1 s, so 0.3 s leaves the object at 3. The completed tween
    // is compared exactly because it must land on its end value.
    ExpectNear(stopped->position(), {3, 0, 0});
    EXPECT_EQ(finished->position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(finish.IsActive());
    // Longer than the 0.7 s the stopped tween had left, so a late move or completion would be seen
    // here.
    RunFor(1);
    ExpectNear(stopped->position(), {3, 0, 0});
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
}

TEST_F(TweenControlTest, CompletingATweenThatHasNotStartedYetRunsItsWholeStory) {
    Transform* t = NewTransform();
    t->SetPosition({1, 0, 0});
    Tween tween = Tweens::Move(t, {5, 0, 0}, 1.0f)
                      .SetDelay(2)
                      .OnStart(Record("start"))
                      .OnUpdate(Record("update"))
                      .OnComplete(Record("complete"));
    // No frame has run and the delay of 2 s is still pending. Complete must skip the delay, fire
    // the start callback first, write the end value, and report a single update before completion.
    tween.Complete();
    EXPECT_EQ(t->position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete"}));
}

TEST_F(TweenControlTest, ATweenLoopingForeverHasNoEndToJumpTo) {
    Transform* t = NewTransform();
    Tween tween =
        Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Record("done"));
    RunFor(0.4);
    // Complete has no end value to jump to with endless loops, so the tween simply keeps playing.
    tween.Complete();
    EXPECT_TRUE(tween.IsPlaying());
    // The return value counts tweens that were completed, and an endless one does not count.
    EXPECT_EQ(Tweens::Complete(t), 0);
    // Killing still works on an endless tween, but asking for completion changes nothing: the
    // object stays at 4, where 0.4 s of linear motion left it, and no completion is reported.
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    ExpectNear(t->position(), {4, 0, 0});
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenControlTest, ByTargetOperationsTouchOnlyThatTargetsRootTweens) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    auto* owner = GameObject::Create("owner")->AddComponent<TweenTests::Speaker>();
    float value = 0;
    Tweens::Move(a, {10, 0, 0}, 1.0f).OnComplete(Record("a move"));
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete(Record("a scale"));
    Tweens::Move(b, {10, 0, 0}, 1.0f).OnComplete(Record("b"));
    // A tween made from a bare setter has no object of its own, so SetTarget is what lets the
    // by-target calls find it under owner.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetTarget(owner).OnComplete(Record("value"));
    StepFrames(1);

    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(owner));
    EXPECT_FALSE(Tweens::IsTweening(a->gameObject())); // found under the transform, not its object
    EXPECT_FALSE(Tweens::IsTweening(nullptr));
    // Both the move and the scale of a are completed, which gives 2 and logs them in the order
    // they were made.
    EXPECT_EQ(Tweens::Complete(a), 2);
    EXPECT_EQ(a->localScale(), glm::vec3(2));
    EXPECT_EQ(Tweens::Kill(owner), 1);
    // Completion already ended a's tweens, so nothing is left to kill.
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(owner));
    EXPECT_TRUE(Tweens::IsTweening(b));
    // "value" is absent because Kill without the completing flag does not call OnComplete, and "b"
    // is absent because b was not addressed.
    EXPECT_EQ(events, (std::vector<std::string>{"a move", "a scale"}));

    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(events.back(), "b");
}

TEST_F(TweenControlTest, TweensOfADestroyedTargetStopSilently) {
    GameObject* mover = GameObject::Create("mover");
    auto* tint = GameObject::Create("tint")->AddComponent<TweenTests::Tint>();
    auto* bound = GameObject::Create("bound")->AddComponent<TweenTests::Speaker>();
    Tween move = Tweens::Move(mover->transform(), {10, 0, 0}, 1.0f).OnComplete(Record("move"));
    Tween fade = Tweens::Fade(*tint, 0.0f, 1.0f).OnComplete(Record("fade"));
    // The setter reaches into the component: once it is gone the tween must not call it.
    Tween value =
        Tweens::Value([bound] { return bound->volume; }, [bound](float v) { bound->volume = v; }, 0.0f, 1.0f)
            .SetTarget(bound)
            .OnUpdate(Record("value update"));
    RunFor(0.5);
    // Half a second of updates has been logged by now. Clearing them leaves only what happens
    // after the Destroy calls.
    events.clear();
    Object::Destroy(mover);
    Object::Destroy(tint->gameObject());
    // Here just the component is destroyed, not its game object, so the tween has to follow the
    // component given to SetTarget.
    Object::Destroy(bound);
    EXPECT_TRUE(move.IsActive()); // destruction waits for the end of the frame
    // Tweens advance once more before the pending destruction takes effect, which gives the single
    // "value update". The second is longer than the 0.5 s the tweens had left, so a survivor would
    // also log its completion.
    RunFor(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"value update"}); // the frame that ends in destruction
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, AStartCallbackThatDestroysTheTargetAtOnceStopsTheTween) {
    GameObject* mover = GameObject::Create("mover");
    Tween move = Tweens::Move(mover->transform(), {10, 0, 0}, 1.0f)
                     .OnStart([mover] { Object::DestroyImmediate(mover); })
                     .OnUpdate(Record("update"));
    RunFor(0.5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenControlTest, AStaleHandleNeverReachesTheTweenThatReusedItsStorage) {
    Transform* t = NewTransform();
    // One frame long, so the first of the two frames below completes it.
    Tween first = Tweens::Move(t, {1, 0, 0}, 0.02f);
    StepFrames(2); // completed, then its storage is free
    Tween second = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    EXPECT_NE(first, second);
    first.Kill();
    // If these calls reached the second tween, seven loops would change its duration and the
    // bounce would change its position at half time. The checks below would catch either.
    first.SetLoops(7).SetEase(Ease::InBounce);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(second.Duration(), 1.0f);
    RunFor(0.5);
    // The second tween starts at 1, where the first ended: 1 + 9 * 0.5 = 5.5.
    ExpectNear(t->position(), {5.5f, 0, 0});
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenControlTest, CallbacksMayChainKillAndReplaceTweens) {
    Transform* t = NewTransform();
    Transform* other = NewTransform("other");
    // Starts as true so that the test fails if the completion callback never runs.
    bool tweeningInsideCompletion = true;
    Tweens::Move(t, {1, 0, 0}, 0.1f).OnComplete([&] {
        // Asked before the chained move is made, since that one would count as tweening t. The
        // finished tween must already be gone from the lookup.
        tweeningInsideCompletion = Tweens::IsTweening(t);
        Tweens::Move(t, {1, 5, 0}, 0.1f).SetEase(Ease::Linear).OnComplete(Record("second"));
    });
    Tween killsItself = Tweens::Move(other, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // The callback needs the handle, so it is attached after the tween exists and holds its own
    // copy of it. The move gains 0.2 per frame: 1.0 on frame 5 does not pass the test, 1.2 on
    // frame 6 does, and the object stays there.
    killsItself.OnUpdate([killsItself, &other] {
        if (other->position().x > 1) killsItself.Kill();
    });
    Tween replaces = Tweens::Value(0.0f, 1.0f, 0.5f, [](float) {});
    // The callback replaces itself while it is running, so its own frame logs nothing.
    replaces.OnUpdate([replaces, this] { replaces.OnUpdate(Record("replaced")); });

    // Nine frames: the first swaps the callback, the other eight log "replaced".
    RunFor(0.18);
    EXPECT_FALSE(tweeningInsideCompletion);
    EXPECT_FALSE(killsItself.IsActive());
    ExpectNear(other->position(), {1.2f, 0, 0});
    EXPECT_EQ(events.size(), 8u); // the replacement ran from the second frame on
    events.clear();
    // The chained move began advancing on the frame after its predecessor ended (frame 5): 6 to 10.
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"replaced", "second"}));
    EXPECT_EQ(t->position(), glm::vec3(1, 5, 0));
}

TEST_F(TweenControlTest, KillAllStopsEverythingSilently) {
    Transform* t = NewTransform();
    Tweens::Move(t, {1, 0, 0}, 1.0f).OnComplete(Record("move"));
    Tweens::CreateSequence().Append(Tweens::Scale(t, 2.0f, 1.0f)).OnComplete(Record("sequence"));
    // The move, the sequence and the scale nested inside the sequence each count.
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    RunFor(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t->position(), glm::vec3(0));
}

TEST_F(TweenControlTest, ShuttingDownDropsEveryTweenAndTheNextEngineRunsNewOnes) {
    Transform* t = NewTransform();
    Tween old = Tweens::Move(t, {1, 0, 0}, 1.0f).OnComplete(Record("old"));
    StepFrames(1);
    Loop::Shutdown();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // With no engine running, creating a tween gives an inactive handle and a logged message.
    EXPECT_FALSE(Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {}).IsActive());
    EXPECT_TRUE(console.Contains("Tweens need a running engine."));

    auto clock = std::make_unique<ManualClock>();
    // The loop takes ownership of the clock below, so this raw pointer is kept to advance it.
    ManualClock* time = clock.get();
    Loop::Create(std::move(clock));
    float value = 0;
    Tween fresh = Tweens::Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).OnComplete(Record("fresh"));
    // Five frames of 0.02 s match the 0.1 s duration, so the last one must both write exactly 1
    // and complete.
    for (int i = 0; i < 5; ++i) {
        time->Advance(0.02);
        Loop::Instance().RunFrame();
    }
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"fresh"});
    EXPECT_FALSE(fresh.IsActive());
}

} // namespace
