/*
 * Checks how a tween's time is laid out: delays, loops, pauses, the time scale, and the moments at
 * which its callbacks fire. Frames last 0.02 s, so durations here are whole numbers of frames and
 * values can be worked out for a given instant. Most tests use a linear ease, so a position reads
 * directly as elapsed time. Changing loops or delay belongs before the first frame, while the ease
 * may be changed later too.
 */
#include "TweenFixture.h"

using namespace Engine;
using TweenTests::ExpectNear;

namespace {

class TweenTimelineTest : public TweenTests::TweenTest {};

TEST_F(TweenTimelineTest, DelayHoldsTheTweenAndItStartsFromWhereTheObjectIsThen) {
    Transform* t = NewTransform();
    Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.5f)
                      .OnStart(Record("start"))
                      .OnComplete(Record("complete"));
    // The reported duration includes the delay: 0.5 + 1.0.
    EXPECT_FLOAT_EQ(tween.Duration(), 1.5f);
    RunFor(0.4);
    t->SetPosition({4, 0, 0}); // moved during the delay
    // Stops at 0.48 s, one frame before the delay ends, so nothing may have started yet.
    RunFor(0.08);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t->position(), glm::vec3(4, 0, 0));

    RunFor(0.52); // half a second after the delay
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // The start was read when the delay ended, not when the tween was made: 4 + (10 - 4) * 0.5 =
    // 7.
    ExpectNear(t->position(), {7, 0, 0});
    RunFor(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
}

TEST_F(TweenTimelineTest, RestartLoopsJumpBackEachTimeAndCompleteOnceAtTheEnd) {
    Transform* t = NewTransform();
    int starts = 0, completions = 0;
    Tweens::Move(t, {10, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStart([&] { ++starts; })
        .OnComplete([&] { ++completions; });
    RunFor(0.5);
    // On the boundary between two loops the object shows the end of the finished loop, not the
    // start of the next one.
    ExpectNear(t->position(), {10, 0, 0});
    RunFor(0.1);
    ExpectNear(t->position(), {2, 0, 0}); // second loop, from the start again
    // Reaches 1.5 s, the end of three loops of 0.5 s.
    RunFor(0.9);
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTimelineTest, YoyoGoesOutAndComesBackAlongTheSameEase) {
    Transform* t = NewTransform();
    Transform* odd = NewTransform("odd");
    // Each direction counts as one loop, so two loops go out and back once in 1 s.
    Tween tween = Tweens::Move(t, {10, 0, 0}, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Tweens::Move(odd, {10, 0, 0}, 0.5f).SetLoops(3, LoopType::Yoyo);
    RunFor(0.1);
    ExpectNear(t->position(), {0.4f, 0, 0}); // 10 * 0.2^2
    RunFor(0.4);
    ExpectNear(t->position(), {10, 0, 0});
    RunFor(0.1);
    ExpectNear(t->position(), {6.4f, 0, 0}); // back: 10 * 0.8^2, time reversed
    RunFor(0.4);
    EXPECT_EQ(t->position(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(tween.IsActive());
    RunFor(0.5);
    EXPECT_EQ(odd->position(), glm::vec3(10, 0, 0)); // an odd count ends out
}

TEST_F(TweenTimelineTest, ForeverLoopsNeverComplete) {
    Transform* t = NewTransform();
    bool completed = false;
    Tween tween =
        Tweens::Move(t, {1, 0, 0}, 0.2f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // A negative duration stands for no end.
    EXPECT_LT(tween.Duration(), 0.0f);
    // A hundred loops, which is enough for an error that grows from loop to loop to push x out of
    // the range from 0 to 1.
    RunFor(20);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(completed);
    EXPECT_GE(t->position().x, 0.0f);
    EXPECT_LE(t->position().x, 1.0f);
}

TEST_F(TweenTimelineTest, RealTimeTweensRunWhileTheTimeScaleIsZeroAndScaledOnesFollowTheScale) {
    Transform* scaled = NewTransform("scaled");
    Transform* real = NewTransform("real");
    Tweens::Move(scaled, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween follow real time and ignore the time scale.
    Tween realTween = Tweens::Move(real, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0;
    // RunFor counts clock time, so its frames still run while scaled time stands still.
    RunFor(1.0);
    EXPECT_EQ(scaled->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(real->position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(realTween.IsActive());

    Time::timeScale = 0.5f;
    RunFor(1.0);
    // One second at half scale gives the scaled tween 0.5 s, and the frozen second before it added
    // nothing.
    ExpectNear(scaled->position(), {5, 0, 0});
}

TEST_F(TweenTimelineTest, CallbacksComeInOrderAndUpdateFollowsEveryChange) {
    Transform* t = NewTransform();
    int updates = 0;
    Tweens::Move(t, {1, 0, 0}, 0.1f)
        .SetDelay(0.04f)
        .OnStart(Record("start"))
        .OnUpdate([&] {
            // Only the first update is logged, to keep the list short; the rest are just counted.
            if (updates++ == 0) events.push_back("update");
        })
        .OnComplete(Record("complete"));
    RunFor(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete"}));
    // The frame in which the delay ends already counts as an update although no progress has been
    // made, and so does the final frame: 0.04 to 0.14 in steps of 0.02 makes six.
    EXPECT_EQ(updates, 6); // from the start at 0.04 s: 0.04, 0.06, ..., 0.14
}

TEST_F(TweenTimelineTest, ZeroDurationTweensFinishOnTheirFirstFrame) {
    Transform* t = NewTransform();
    bool completed = false;
    // The callback is attached after Scale returns, so a tween that finished inside that call
    // would miss it.
    Tweens::Scale(t, 2.0f, 0.0f).OnComplete([&] { completed = true; });
    StepFrames(1);
    EXPECT_EQ(t->localScale(), glm::vec3(2));
    EXPECT_TRUE(completed);
}

TEST_F(TweenTimelineTest, PauseHoldsTheTweenUntilPlay) {
    Transform* t = NewTransform();
    Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    RunFor(0.2);
    tween.Pause();
    // Paused time does not count towards the tween: 0.2 s before and 0.8 s after make up the full
    // second.
    RunFor(5);
    ExpectNear(t->position(), {2, 0, 0});
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(Tweens::IsTweening(t));
    tween.Play();
    RunFor(0.8);
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
}

TEST_F(TweenTimelineTest, DelayAndLoopsAreFixedOnceTheTweenHasStarted) {
    Transform* t = NewTransform();
    Tween tween = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    StepFrames(1);
    // After the first frame both setters must leave the tween unchanged. Five loops or a delay of
    // 3 s would show up in Duration, which stays at 1.
    tween.SetLoops(5).SetDelay(3);
    EXPECT_TRUE(console.Contains("A tween's loops cannot change once it has started or is in a sequence."));
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
    tween.SetEase(Ease::InQuad); // the ease may change at any time
    RunFor(1.0);
    EXPECT_FALSE(tween.IsActive());
}

} // namespace
