/*
 * Runs sequences on the fixture's simulated frames of 0.02 s and checks positions, recorded events
 * and console messages at chosen times. A sequence takes over the tweens added to it and places
 * them on its own timeline, so position at a given moment follows from the lengths added before
 * it. The moves are linear, which lets expected positions be worked out as time passed over
 * duration. Building comes first: once frames have run, a sequence refuses further changes.
 */
#include "TweenFixture.h"

using namespace Engine;
using TweenTests::ExpectNear;

namespace {

class SequenceTest : public TweenTests::TweenTest {
protected:
    // Linear easing replaces the default OutQuad, under which the fractions expected below would
    // not hold.
    Tween LinearMove(Transform* t, glm::vec3 to, float duration) {
        return Tweens::Move(t, to, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, ItemsPlayOneAfterAnotherWithIntervalsCallbacksAndJoins) {
    Transform* t = NewTransform();
    Sequence sequence = Tweens::CreateSequence()
                            .Append(LinearMove(t, {1, 0, 0}, 0.5f).OnComplete(Record("first")))
                            .AppendInterval(0.2f)
                            .AppendCallback(Record("callback"))
                            .Append(LinearMove(t, {1, 0, 1}, 0.5f).OnComplete(Record("second")))
                            .Join(Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear));
    sequence.OnComplete(Record("sequence"));
    // 0.5 + 0.2 + 0.5 s. The joined scale starts together with the second move and is shorter, so
    // it adds nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.2f);
    // The sequence and its three tweens; the interval and the callback are not counted.
    EXPECT_EQ(Tweens::ActiveCount(), 4);

    RunFor(0.24);
    ExpectNear(t->position(), {0.48f, 0, 0});
    EXPECT_FALSE(Tweens::IsTweening(t)); // the children belong to the sequence
    // At 0.68 s the first move is over and the interval is still running, so the position rests
    // and the callback has not come yet.
    RunFor(0.44);
    ExpectNear(t->position(), {1, 0, 0});
    EXPECT_EQ(events, std::vector<std::string>{"first"});
    RunFor(0.02); // 0.7 s
    EXPECT_EQ(events, (std::vector<std::string>{"first", "callback"}));
    // At 0.96 s the second move is 0.26 s in, and 0.26 / 0.5 = 0.52.
    RunFor(0.26);
    ExpectNear(t->position(), {1, 0, 0.52f});
    ExpectNear(t->localScale(), {2, 2, 2}); // started with the second move, ended halfway through it
    RunFor(0.24);
    EXPECT_EQ(t->position(), glm::vec3(1, 0, 1));
    // The last child reports before the sequence does.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "callback", "second", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, AStepPathThatDoesNotReturnJumpsBackWhenTheSequenceRestarts) {
    Transform* open = NewTransform("open");
    Transform* closed = NewTransform("closed");
    Tweens::CreateSequence()
        .Append(LinearMove(open, {1, 0, 0}, 0.4f).SetDelay(0.1f))
        .Append(LinearMove(open, {1, 0, 1}, 0.4f))
        .SetLoops(-1);
    Tweens::CreateSequence()
        .Append(LinearMove(closed, {1, 0, 0}, 0.4f).SetDelay(0.1f))
        .Append(LinearMove(closed, {0, 0, 0}, 0.4f))
        .SetLoops(-1);

    // One pass lasts 0.1 + 0.4 + 0.4 s. At its exact end the final pose still shows; the next
    // frame starts the new pass.
    RunFor(0.9);
    ExpectNear(open->position(), {1, 0, 1});
    ExpectNear(closed->position(), {0, 0, 0});
    StepFrames(1); // in the first step's delay again
    // The delayed first step does not move anything yet, so the start position has to be put back
    // by the restart itself.
    ExpectNear(open->position(), {0, 0, 0});
    // 0.32 s into the pass, less the delay of 0.1 s, is 0.22 / 0.4 = 0.55 of the first move.
    RunFor(0.3);
    ExpectNear(open->position(), {0.55f, 0, 0});
    ExpectNear(closed->position(), {0.55f, 0, 0});
    RunFor(0.9 * 10);
    ExpectNear(open->position(), {0.55f, 0, 0}, 1e-3f); // eleven passes on: the same point
}

TEST_F(SequenceTest, AYoyoSequencePlaysItsChildrenBackwards) {
    // The children's boundary (0.45 s) falls between frames, so frames cross it both ways.
    Transform* t = NewTransform();
    Tweens::CreateSequence()
        .Append(LinearMove(t, {1, 0, 0}, 0.45f))
        .Append(LinearMove(t, {1, 0, 1}, 0.55f))
        .AppendCallback(Record("end"))
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete(Record("complete"));
    RunFor(0.46);
    ExpectNear(t->position(), {1, 0, 0.01f / 0.55f});
    RunFor(0.54);
    ExpectNear(t->position(), {1, 0, 1});
    // 1.24 s is 0.24 s into the backward pass, which is 0.76 s on the timeline and 0.31 s into the
    // second move.
    RunFor(0.24);
    ExpectNear(t->position(), {1, 0, 0.31f / 0.55f});
    // 1.56 s mirrors to 0.44 s, now inside the first move, so the second must have been taken back
    // to its start on the way.
    RunFor(0.32);
    ExpectNear(t->position(), {0.44f / 0.45f, 0, 0});
    RunFor(0.44);
    ExpectNear(t->position(), {0, 0, 0});
    // The callback sits at the turning point and ran on the way forward; going backward from there
    // does not run it again.
    EXPECT_EQ(events, std::vector<std::string>{"end"});
    RunFor(1.0);
    EXPECT_EQ(t->position(), glm::vec3(1, 0, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"end", "end", "complete"}));
}

TEST_F(SequenceTest, ARestartingSequencePutsEveryChildBackAndPassesItsCallbacksEachTime) {
    Transform* t = NewTransform();
    int passes = 0;
    Tweens::CreateSequence()
        .AppendCallback([&] { ++passes; })
        .Append(LinearMove(t, {1, 0, 0}, 0.5f))
        .Append(Tweens::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3);
    RunFor(1.0);
    ExpectNear(t->localScale(), {3, 3, 3});
    // This frame enters the second pass, so the callback at time 0 has run twice. The scale is
    // back at 1 although its own turn is half a second away.
    StepFrames(1);
    ExpectNear(t->localScale(), {1, 1, 1}); // the scale waits for its turn from its start value
    ExpectNear(t->position(), {0.04f, 0, 0});
    EXPECT_EQ(passes, 2);
    // Goes one frame beyond the end of the third pass, which must not count a fourth.
    RunFor(2.0);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(t->localScale(), glm::vec3(3));
}

TEST_F(SequenceTest, NestedSequencesAndLoopingChildrenKeepTheirPlaceOnTheTimeline) {
    Transform* t = NewTransform();
    Sequence inner = Tweens::CreateSequence()
                         .Append(LinearMove(t, {1, 0, 0}, 0.2f))
                         .Append(LinearMove(t, {1, 1, 0}, 0.2f));
    // The loops are set before the outer sequence takes it in, because its length counts there: 2
    // * 0.4 + 0.2 = 1.0 s.
    inner.SetLoops(2);
    Sequence outer = Tweens::CreateSequence().Append(inner).Append(LinearMove(t, {5, 5, 5}, 0.2f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    RunFor(0.5); // the inner sequence's second pass, 0.1 s in: restarted from the origin
    ExpectNear(t->position(), {0.5f, 0, 0});
    RunFor(0.3);
    ExpectNear(t->position(), {1, 1, 0});
    // The last move starts from where the inner sequence left the object, and both reach their end
    // with the outer one.
    RunFor(0.2);
    EXPECT_EQ(t->position(), glm::vec3(5, 5, 5));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingStopsTheChildrenAndCompletingPlaysThemToTheEnd) {
    Transform* stopped = NewTransform("stopped");
    Transform* finished = NewTransform("finished");
    Tween child = LinearMove(stopped, {1, 0, 0}, 0.5f);
    Sequence stop = Tweens::CreateSequence().Append(child).Append(LinearMove(stopped, {1, 1, 0}, 0.5f));
    stop.OnComplete(Record("stop"));
    Sequence finish = Tweens::CreateSequence()
                          .Append(LinearMove(finished, {1, 0, 0}, 0.5f).OnComplete(Record("first")))
                          .AppendCallback(Record("callback"))
                          .Append(LinearMove(finished, {1, 1, 0}, 0.5f).OnComplete(Record("second")));
    finish.OnComplete(Record("finish"));
    RunFor(0.2);

    // Refused with a message, and the child stays active. Its life is tied to the sequence, so
    // killing that is what ends it.
    child.Kill();
    EXPECT_TRUE(console.Contains("A tween inside a sequence stops with its sequence."));
    EXPECT_TRUE(child.IsActive());
    stop.Kill();
    // Passing true plays the rest at once, so the remaining callbacks run in timeline order and
    // the object reaches its final position. Killing without it leaves the object where it is and
    // skips the completion event.
    finish.Kill(true);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(finished->position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"first", "callback", "second", "finish"}));
    RunFor(1);
    // 0.2 s of a 0.5 s move, unchanged after another second.
    ExpectNear(stopped->position(), {0.4f, 0, 0});
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, BuildingIsRefusedOnceStartedAndForStartedOrSequencedTweens) {
    Transform* t = NewTransform();
    Tween started = LinearMove(t, {1, 0, 0}, 1.0f);
    Tween forever = LinearMove(t, {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // One frame is enough to start the first two tweens; fresh is created afterwards and so can
    // still be added.
    StepFrames(1);
    Tween fresh = LinearMove(t, {0, 0, 1}, 0.5f);
    Sequence first = Tweens::CreateSequence().Append(started);
    EXPECT_TRUE(
        console.Contains("Only a tween that has not started and is in no sequence can join a sequence."));
    EXPECT_FLOAT_EQ(first.Duration(), 0.0f);

    Sequence sequence = Tweens::CreateSequence().Append(fresh);
    // The refused tween stays with the sequence that took it first, whose length remains 0.5 s.
    Tweens::CreateSequence().Append(fresh); // already in one
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Tween foreverNew = LinearMove(t, {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // An endless child would leave no time for what follows, so it is counted as a single pass:
    // 0.5 + 0.5 = 1.0 s.
    sequence.Append(foreverNew);
    EXPECT_TRUE(console.Contains("A tween looping forever plays once inside a sequence."));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    // Leaves the length at 1.0 s; the frame after it starts the sequence, which then refuses even
    // an interval.
    sequence.Append(forever); // started already
    StepFrames(1);
    sequence.AppendInterval(5);
    EXPECT_TRUE(
        console.Contains("A sequence cannot change once it has started or is inside another sequence."));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
}

TEST_F(SequenceTest, AChildWhoseObjectIsDestroyedIsSkippedAndTheRestPlaysOn) {
    GameObject* doomed = GameObject::Create("doomed");
    Transform* t = NewTransform();
    Tween sequence = Tweens::CreateSequence()
                         .Append(LinearMove(doomed->transform(), {1, 0, 0}, 0.5f))
                         .Append(LinearMove(t, {1, 0, 0}, 0.5f))
                         .OnComplete(Record("complete"));
    // Children are not found by IsTweening on their own, so the object given here is what makes
    // the sequence count as tweening it.
    sequence.SetTarget(t->gameObject());
    EXPECT_TRUE(Tweens::IsTweening(t->gameObject()));
    RunFor(0.2);
    Object::Destroy(doomed);
    // Reaches 1.0 s in total, the full length with the lost child's half second included. The
    // second move ends at its target and completion is reported once.
    RunFor(0.8);
    EXPECT_EQ(t->position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

} // namespace
