/*
 * Checks actions that are run later: after a time, after one fixed step or once a condition holds.
 * The recorded real times and counters show whether a delay followed the time scale and how often
 * it ran. A delay with a key is registered, raises the controller's events and can be stopped,
 * while one without a key runs unregistered. A key already in use is logged as an error by the
 * timed delay but makes the other two throw.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "CoroutineTest.h"
#include "Routines.h"
#include "runtime/coroutines/ActionExtensions.h"

using namespace CoroutineTests;
using Engine::Time;
using Strings = std::vector<std::string>;

namespace {

class DelaysTest : public CoroutineTest {
protected:
    /// An action that records the real time it ran at.
    Controller::Action RecordRun() {
        return [this] { ranAt.push_back(Time::realtimeSinceStartup); };
    }
    std::vector<double> ranAt;
};

TEST_F(DelaysTest, KeylessDelayWaitsRealTimeUnlessToldToFollowTheTimeScale) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        double runsAt; // real seconds; negative: not within 10 seconds
    };
    // For a 3 second delay, scale 0.5 takes 3 / 0.5 = 6 real seconds, and scale 0 never gets
    // there. The scale 0 case stands last because its delay is still pending afterwards and would
    // fire during a later case with a running time scale.
    const std::vector<Case> cases = {
        {true, 0.0f, 3.0}, {true, 2.0f, 3.0}, {false, 1.0f, 3.0}, {false, 0.5f, 6.0}, {false, 0.0f, -1.0},
    };
    for (const Case& test : cases) {
        ranAt.clear();
        Time::timeScale = test.timeScale;
        double start = Time::realtimeSinceStartup;
        Controller::DoAfterGivenTime(3.0f, RecordRun(), {}, false, test.ignoreTimeScale);
        RunFor(10.0);
        if (test.runsAt < 0) {
            EXPECT_TRUE(ranAt.empty()) << "scale " << test.timeScale;
        } else {
            ASSERT_EQ(ranAt.size(), 1u) << "scale " << test.timeScale;
            // The tolerance is one 0.02 second frame and a little for rounding, since an action
            // can only run on a frame.
            EXPECT_NEAR(ranAt[0] - start, test.runsAt, 0.021) << "scale " << test.timeScale;
        }
    }
    EXPECT_TRUE(events.empty()); // keyless delays are not registered
    EXPECT_TRUE(Controller::Coroutines().empty());
}

TEST_F(DelaysTest, KeyedDelayStoppedBeforeItFiresNeverRuns) {
    Controller::DoAfterGivenTime(10.0f, RecordRun(), "k");
    RunFor(9.0);
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    Controller::StopCoroutine("k");
    RunFor(5.0);
    EXPECT_TRUE(ranAt.empty());
    EXPECT_EQ(events, (Strings{"started k", "finished k stopped"}));
}

TEST_F(DelaysTest, KeyedDelayOnARegisteredKeyIsRefusedUnlessOverridden) {
    // Each action adds its own power of ten, so the sum tells which ones ran: 1 after the first
    // pair, then 1 + 1000 because the override replaced the action adding 100.
    int ran = 0;
    Controller::DoAfterGivenTime(
        1.0f, [&] { ran += 1; }, "k");
    Controller::DoAfterGivenTime(
        1.0f, [&] { ran += 10; }, "k");
    EXPECT_EQ(Errors().size(), 1u);
    RunFor(2.0);
    EXPECT_EQ(ran, 1);

    Controller::DoAfterGivenTime(
        1.0f, [&] { ran += 100; }, "k");
    Controller::DoAfterGivenTime(
        1.0f, [&] { ran += 1000; }, "k", true);
    RunFor(2.0);
    EXPECT_EQ(ran, 1001);
}

TEST_F(DelaysTest, FixedUpdateDelayWaitsOneFixedStepReadAtTheCall) {
    Time::fixedDeltaTime = 0.05f;
    Time::timeScale = 0.0f; // real time by default
    Controller::DoAfterFixedUpdate(RecordRun());
    // Changed after the call on purpose: if the step were read later, the action would wait a
    // whole second.
    Time::fixedDeltaTime = 1.0f;
    // Two frames reach 0.04 seconds, short of the 0.05 step; the third reaches 0.06 and runs the
    // action.
    StepFrames(2);
    EXPECT_TRUE(ranAt.empty());
    StepFrames(1);
    EXPECT_EQ(ranAt.size(), 1u);

    Controller::DoAfterFixedUpdate(RecordRun(), {}, false);
    RunFor(3.0);
    EXPECT_EQ(ranAt.size(), 1u); // scaled time stands still
}

TEST_F(DelaysTest, ConditionDelayRunsOnceOnTheFirstFrameThePredicateHolds) {
    bool ready = false;
    int ran = 0;
    Controller::DoAfterCondition([&] { return ready; }, [&] { ++ran; });
    Controller::DoAfterCondition([&] { return ready; }, nullptr); // only waits
    StepFrames(3);
    EXPECT_EQ(ran, 0);
    ready = true;
    StepFrames(1);
    EXPECT_EQ(ran, 1);
    StepFrames(3);
    EXPECT_EQ(ran, 1);
    // Both waits must have ended, including the one with no action to run.
    EXPECT_EQ(loop().routines().liveCount(), 0u);
}

TEST_F(DelaysTest, AConditionsPredicateIsDestroyedOnceWithWhatItHolds) {
    auto held = std::make_shared<int>(0);
    int ran = 0;
    Controller::DoAfterCondition([held] { return *held == 1; }, [&] { ++ran; });
    // One count is the local pointer and one the copy inside the stored predicate. A return to 1
    // later shows that no copy was left behind, and a predicate destroyed twice would upset the
    // count.
    EXPECT_EQ(held.use_count(), 2);
    *held = 1;
    StepFrames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(DelaysTest, KeyedConditionDelayIsRegisteredAndCanBeStopped) {
    int ran = 0;
    Controller::DoAfterCondition([] { return false; }, [&] { ++ran; }, "c");
    EXPECT_TRUE(Controller::IsCoroutineRunning("c"));
    Controller::StopCoroutine("c");
    StepFrames(3);
    EXPECT_EQ(events, (Strings{"started c", "finished c stopped"}));
}

TEST_F(DelaysTest, KeyedFixedOrConditionDelayOnARegisteredKeyThrowsAndStartsNothing) {
    int steps = 0, ran = 0;
    Controller::StartCoroutine(Forever(&steps), "k");
    EXPECT_THROW(Controller::DoAfterFixedUpdate([&] { ++ran; }, "k"), std::invalid_argument);
    EXPECT_THROW(Controller::DoAfterCondition([] { return true; }, [&] { ++ran; }, "k"),
                 std::invalid_argument);
    // Long enough for either action to have run, had it been started before the exception.
    RunFor(1.0);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    EXPECT_EQ(events, Strings{"started k"});
}

TEST_F(DelaysTest, ActionFirstFormsForwardInRealTime) {
    namespace Ext = Tovane::Coroutines::ActionExtensions;
    // With scaled time standing still, these delays can fire only if the forwarding functions use
    // real time by default.
    Time::timeScale = 0.0f;
    bool ready = false;
    Ext::DoAfterGivenTime(RecordRun(), 1.0f);
    Ext::DoAfterFixedUpdate(RecordRun(), "f");
    Ext::DoAfterCondition(RecordRun(), [&] { return ready; });
    EXPECT_TRUE(Controller::IsCoroutineRunning("f"));
    RunFor(1.0);
    // The timed and the fixed step delay have run; the third still waits for ready.
    EXPECT_EQ(ranAt.size(), 2u);
    ready = true;
    StepFrames(1);
    EXPECT_EQ(ranAt.size(), 3u);
}

} // namespace
