/*
 * Runs coroutines on a host behaviour and checks when each resumes, what ends it and which errors
 * reach the console. The routines report through a log or through counters they hold by reference,
 * so those must outlive them. StartCoroutine runs a body up to its first suspension at once; after
 * that StepFrames and RunFor drive it. Expected counts therefore include the step made at the
 * start, and liveCount() shows whether an ended routine was really let go.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class Host : public Behaviour {};

// Polled operation that the test finishes by hand by setting done.
struct Flag final : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

class RoutineTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }

    Host* host = nullptr;
    std::vector<std::string> log;

    Routine Child() {
        log.push_back("child begins");
        co_yield nullptr;
        log.push_back("child ends");
    }

    // The log index is the order of resumption: entries 0 to 2 cover the start and the first two
    // waits, 3 to 8 the rest. The flag is taken by value, so the suspended routine keeps its own
    // share of it.
    Routine EveryKind(std::shared_ptr<Flag> flag) {
        log.push_back("start");
        co_yield nullptr;
        log.push_back("next frame " + std::to_string(Time::frameCount));
        co_yield WaitForSeconds{1.0f};
        // Hundredths of a second, rounded by the added half: 1.02 gives 102.5, cut to 102.
        log.push_back("after 1 s at " + std::to_string(static_cast<int>(Time::time * 100 + 0.5)));
        co_yield WaitForFixedUpdate{};
        log.push_back(Time::inFixedTimeStep ? "fixed step" : "not fixed");
        co_yield WaitForEndOfFrame{};
        log.push_back("end of frame");
        co_yield Child();
        log.push_back("parent resumes at frame " + std::to_string(Time::frameCount));
        co_yield flag;
        log.push_back("async done");
    }
};

TEST_F(RoutineTest, EveryWaitKindResumesInItsPhase) {
    auto flag = std::make_shared<Flag>();
    host->StartCoroutine(EveryKind(flag));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    StepFrames(1);
    EXPECT_EQ(log.back(), "next frame 1");
    RunFor(1.0);
    EXPECT_EQ(log.back(), "after 1 s at 102"); // armed at frame 1 (t = 0.02), resumed at t = 1.02
    // One frame carries the routine through three entries: the fixed step, the end of the frame,
    // then the child's first part, which starts as soon as it is yielded.
    StepFrames(1);
    EXPECT_EQ(log[3], "fixed step");
    EXPECT_EQ(log[4], "end of frame");
    EXPECT_EQ(log[5], "child begins");
    int frame = Time::frameCount;
    StepFrames(1);
    EXPECT_EQ(log[6], "child ends");
    EXPECT_EQ(log[7], "parent resumes at frame " + std::to_string(frame + 1));
    // The flag is still false, so three more frames must leave the log at its eight entries.
    StepFrames(3);
    EXPECT_EQ(log.size(), 8u);
    flag->done = true;
    StepFrames(1);
    EXPECT_EQ(log.back(), "async done");
    EXPECT_EQ(loop().routines().liveCount(), 0u);
}

Routine Waits(std::vector<std::string>& log, bool realtime) {
    if (realtime)
        co_yield WaitForSecondsRealtime{2.0f};
    else
        co_yield WaitForSeconds{2.0f};
    log.push_back("done");
}

TEST_F(RoutineTest, ScaledWaitsStopWithTheTimeScaleAndRealtimeWaitsDoNot) {
    std::vector<std::string> scaled, realtime;
    host->StartCoroutine(Waits(scaled, false));
    host->StartCoroutine(Waits(realtime, true));
    // Both waits are already armed when scaled time stops. The 2 s realtime wait ends within the 3
    // s run, while the scaled one still needs its 2 s afterwards.
    Time::timeScale = 0;
    RunFor(3.0);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(realtime.size(), 1u);
    Time::timeScale = 1;
    RunFor(2.0);
    EXPECT_EQ(scaled.size(), 1u);
}

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

// The count is 1 at the start and 3 after two frames, although the behaviour is disabled.
// Reactivating the object does not revive the routine, so it stays at 3.
TEST_F(RoutineTest, RoutinesStopWhenTheObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
    int steps = 0;
    host->StartCoroutine(Forever(steps));
    host->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(steps, 3);
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(loop().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    int steps = 0;
    host->gameObject()->SetActive(false);
    // Calling Forever only creates the routine; its body has not begun, so a refusal leaves steps
    // at 0.
    EXPECT_FALSE(host->StartCoroutine(Forever(steps)));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
}

/// Runs what the test gives it in its OnDisable and its OnDestroy.
class LastHooks : public Behaviour {
public:
    explicit LastHooks(std::function<void(Behaviour&)> run) : _run(std::move(run)) {}
    void OnDisable() override { _run(*this); }
    void OnDestroy() override { _run(*this); }

private:
    std::function<void(Behaviour&)> _run;
};

// The host object stays active, so the refusal comes from the component's own destruction.
// OnDisable and OnDestroy each try once, which makes two errors.
TEST_F(RoutineTest, ABehaviourBeingDestroyedRefusesRoutinesFromItsLastHooks) {
    int steps = 0;
    int started = 0;
    auto* dying = host->gameObject()->AddComponent<LastHooks>([&](Behaviour& b) {
        if (b.StartCoroutine(Forever(steps))) ++started;
    });
    StepFrames(1);
    Object::Destroy(dying);
    StepFrames(2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(loop().routines().liveCount(), 0u);
    EXPECT_EQ(console.On(LogChannel::Error).size(), 2u);
}

Routine Throws(int& steps) {
    ++steps;
    co_yield nullptr;
    throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, AnErrorInAStepEndsTheRoutineAndIsLogged) {
    int steps = 0;
    host->StartCoroutine(Throws(steps));
    // The first frame throws; the second would show a routine that was resumed or logged again.
    StepFrames(2);
    EXPECT_EQ(console.On(LogChannel::Exception), (std::vector<std::string>{"broken step"}));
    EXPECT_EQ(loop().routines().liveCount(), 0u);
}

// The first part runs inside StartCoroutine, before the caller has stored the handle. The yield
// must therefore come before *self is read.
Routine StopsItself(Behaviour* owner, RoutineHandle* self, int& steps) {
    ++steps;
    co_yield nullptr;
    owner->StopCoroutine(*self);
    ++steps; // runs: a stop from inside takes effect when the routine next suspends
    co_yield nullptr;
    ++steps;
}

TEST_F(RoutineTest, AStopFromInsideTakesEffectAtTheNextSuspension) {
    int steps = 0;
    RoutineHandle handle;
    handle = host->StartCoroutine(StopsItself(host, &handle, steps));
    StepFrames(3);
    EXPECT_EQ(steps, 2);
}

/// Counts its resumes; each time it waits for the fixed step or for the end of the frame.
Routine WaitsForPhase(bool fixedStep, int& resumes) {
    for (;;) {
        if (fixedStep)
            co_yield WaitForFixedUpdate{};
        else
            co_yield WaitForEndOfFrame{};
        ++resumes;
    }
}

// Stops itself, then yields a child; the child must never resume, so resumes stays at 1.
Routine StopsItselfAndWaits(bool fixedStep, Behaviour* owner, RoutineHandle* self, int& resumes) {
    co_yield WaitForFixedUpdate{};
    owner->StopCoroutine(*self);
    ++resumes;
    co_yield WaitsForPhase(fixedStep, resumes);
}

// Stopped waiters must not make others of the same phase miss a turn. With one resume per frame,
// the routine started at first counts 4 over four frames and the later one 2 over the last two.
TEST_F(RoutineTest, PhaseWaitersResumeWhateverOfTheirKindStoppedBefore) {
    for (const bool fixedStep : {true, false}) {
        SCOPED_TRACE(fixedStep ? "fixed step" : "end of frame");
        int stopped = 0, stoppedInside = 0, started = 0, later = 0;
        const RoutineHandle first = host->StartCoroutine(WaitsForPhase(fixedStep, stopped));
        RoutineHandle self;
        self = host->StartCoroutine(StopsItselfAndWaits(fixedStep, host, &self, stoppedInside));
        host->StartCoroutine(WaitsForPhase(fixedStep, started));
        host->StopCoroutine(first);
        StepFrames(2);
        host->StartCoroutine(WaitsForPhase(fixedStep, later));
        StepFrames(2);
        EXPECT_EQ(stopped, 0);
        EXPECT_EQ(stoppedInside, 1);
        EXPECT_EQ(started, 4);
        EXPECT_EQ(later, 2);
        // The routines refer to counters local to this pass, so they must end before the pass
        // does.
        host->StopAllCoroutines();
        EXPECT_EQ(loop().routines().liveCount(), 0u);
    }
}

// None of these routines is started; the definition can be read from the routine object alone.
TEST_F(RoutineTest, DefinitionIsSharedByInvocationsAndDiffersBetweenDefinitions) {
    int a = 0, b = 0;
    Routine first = Forever(a), second = Forever(b);
    std::vector<std::string> log;
    Routine other = Waits(log, true);
    EXPECT_EQ(first.definition(), second.definition());
    EXPECT_NE(first.definition(), other.definition());
}

} // namespace
