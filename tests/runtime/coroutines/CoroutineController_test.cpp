/*
 * Drives the static coroutine controller through an engine loop stepped by hand and checks which
 * routines run, when their callbacks fire and what stays registered. Tests hand small routines to
 * StartCoroutine, advance frames with StepFrames or RunFor, then compare step counters with the
 * events and error lines that the fixture collects. Starting and stopping change the registration
 * and raise their event within the call, while stepping and the callback of a stopped routine wait
 * for a later frame, so many checks sit on both sides of a frame step. Counts over time rest on
 * 0.02 second frames: one second gives 50 steps.
 */
#include <memory>
#include <string>
#include <vector>

#include "CoroutineTest.h"
#include "Routines.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "runtime/coroutines/CoroutineWorker.h"
#include "runtime/coroutines/EnumeratorExtensions.h"

using namespace CoroutineTests;
using Engine::GameObject;
using Engine::Time;
using Tovane::Coroutines::CoroutineWorker;
using Strings = std::vector<std::string>;

namespace {

// Repeats the controller's text in full, because Errors() is compared as whole lines. A change of
// wording in the controller has to be repeated here and in DoesNotExist.
std::string AlreadyExists(const std::string& key) {
    return "[CoroutineController] : Coroutine ALREADY exists! Key: " + key +
           "\nHint: You can override it or if you want multiple instances then give this coroutine a key!";
}

std::string DoesNotExist(const std::string& key) {
    return "[CoroutineController] : Coroutine does NOT exist! Key: " + key;
}

class CoroutineControllerTest : public CoroutineTest {};

TEST_F(CoroutineControllerTest, FirstKeyedStartCreatesTheKeptWorkerAndStepsOnlyOnALaterFrame) {
    // The worker's host object is made on demand, so it must be absent until the first start.
    EXPECT_EQ(GameObject::Find("_CoroutineWorker"), nullptr);
    int steps = 0;
    Controller::StartCoroutine(Forever(&steps), "k");

    GameObject* host = GameObject::Find("_CoroutineWorker");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->scene(), loop().dontDestroyOnLoadScene());
    auto* worker = host->GetComponent<CoroutineWorker>();
    EXPECT_EQ(worker, CoroutineWorker::Instance());
    EXPECT_EQ(worker->ActiveCoroutines, Strings{"k"});
    EXPECT_EQ(events, Strings{"started k"});
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    // The start has already registered the key and raised its event, but the routine's body has
    // not run at all; its first step belongs to the next frame.
    EXPECT_EQ(steps, 0);

    StepFrames(1);
    EXPECT_EQ(steps, 1);
    loop().UnloadScene(loop().FindScene("Main")); // routines survive scene changes
    StepFrames(2);
    // One step before the scene is unloaded and two after it make 3. The host survives because it
    // sits in the scene that is not destroyed on load.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(console.lines().empty()); // Info and Debug lines are below the scheduler's level
}

// Both routines come from the same function, so without a key they get the same generated key,
// although their counters differ.
TEST_F(CoroutineControllerTest, SecondStartOfARunningKeylessRoutineIsRefusedAndNeverRuns) {
    int first = 0, second = 0;
    bool secondCalledBack = false;
    Controller::StartCoroutine(Forever(&first));
    Controller::StartCoroutine(Forever(&second), false, [&](bool) { secondCalledBack = true; });
    StepFrames(3);

    // A routine built only to ask for its key is never stepped, so first still holds the 3 steps
    // of the running one.
    const std::string key = Controller::GenerateKey(Forever(&first));
    EXPECT_EQ(Errors(), Strings{AlreadyExists(key)});
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
    // A refused start drops its callback as well; it is not reported as an end.
    EXPECT_FALSE(secondCalledBack);
    EXPECT_EQ(events, Strings{"started " + key});
}

TEST_F(CoroutineControllerTest, OverrideStopsTheRunningRoutineAndRunsTheNewOneUnderTheSameKey) {
    int first = 0, second = 0;
    Strings callbacks;
    auto record = [&](std::string who) {
        // The name is captured by value because the returned lambda outlives this call and its
        // parameter.
        return
            [&callbacks, who](bool stopped) { callbacks.push_back(who + (stopped ? " stopped" : " ended")); };
    };
    // The 1 second wait is still pending when the override comes, which separates the finished
    // event, raised at once, from the callback, which comes later.
    Controller::StartCoroutine(Steps(&first, 100, 1.0f), "k", false, record("first"));
    StepFrames(1);
    Controller::StartCoroutine(Forever(&second), "k", true, record("second"));

    EXPECT_EQ(events, (Strings{"started k", "finished k stopped", "started k"}));
    EXPECT_TRUE(callbacks.empty()); // the first one calls back when its wait is over
    RunFor(1.0);
    EXPECT_EQ(callbacks, Strings{"first stopped"});
    // The first routine made its one step in the first frame and is never stepped past its wait.
    // The second gets all 50 frames of the following second.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 50);
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    EXPECT_EQ(CoroutineWorker::Instance()->ActiveCoroutines, Strings{"k"});
    EXPECT_TRUE(Errors().empty());
}

// The finished event is raised inside the overriding start, so a handler can take the key back
// before the new routine is registered. The override then has to lose like any duplicate start, or
// it would replace the handler's routine without stopping it.
TEST_F(CoroutineControllerTest, OverrideIsRefusedWhenAFinishedHandlerRestartsTheKey) {
    int kept = 0, overriding = 0;
    bool overridingCalledBack = false;
    auto keepAlive =
        Controller::CoroutineFinished.Add([&](Tovane::Coroutines::TovCoroutine& routine, bool stopped) {
            if (stopped && routine.Key == "k") Controller::StartCoroutine(Forever(&kept), "k");
        });
    Controller::StartCoroutine(Forever(&kept), "k");
    EXPECT_NO_THROW(Controller::StartCoroutine(Forever(&overriding), "k", true,
                                               [&](bool) { overridingCalledBack = true; }));
    // The handler refers to the local counter and restarts k on every stop, so it has to be gone
    // before the test returns.
    Controller::CoroutineFinished.Remove(keepAlive);
    StepFrames(2);

    EXPECT_EQ(Errors(), Strings{AlreadyExists("k")});
    EXPECT_EQ(events, (Strings{"started k", "finished k stopped", "started k"}));
    // The routine started first was stopped before its first frame, so both steps come from the
    // one that the handler started.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(overriding, 0);
    EXPECT_FALSE(overridingCalledBack);
}

// A registration is identified by its key and not by the routine, so two invocations of one
// function run side by side once their keys differ.
TEST_F(CoroutineControllerTest, OneRoutineUnderTwoKeysRunsTwice) {
    int a = 0, b = 0;
    Controller::StartCoroutine(Forever(&a), "a");
    Controller::StartCoroutine(Forever(&b), "b");
    StepFrames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(CoroutineWorker::Instance()->ActiveCoroutines, (Strings{"a", "b"}));
}

TEST_F(CoroutineControllerTest, StopDuringAWaitUnregistersAtOnceAndCallsBackWhenTheWaitIsOver) {
    int steps = 0;
    // A negative time stands for "not called back yet".
    double calledBackAt = -1;
    bool calledBackStopped = false;
    Controller::StartCoroutine(Steps(&steps, 2, 10.0f), "k", false, [&](bool stopped) {
        calledBackAt = Time::time;
        calledBackStopped = stopped;
    });
    RunFor(9.0);
    Controller::StopCoroutine("k");

    EXPECT_EQ(events, (Strings{"started k", "finished k stopped"}));
    EXPECT_FALSE(Controller::IsCoroutineRunning("k"));
    EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
    // 9.0 + 0.96 = 9.96 seconds still lies inside the 10 second wait, so the callback must be
    // outstanding. Another 0.1 leads to 10.06, past its end.
    RunFor(0.96);
    EXPECT_LT(calledBackAt, 0);
    RunFor(0.1);
    EXPECT_TRUE(calledBackStopped);
    // The wait begins in the first frame and ends on a frame boundary, so the callback comes a
    // little after 10 seconds; the tolerance allows for that.
    EXPECT_NEAR(calledBackAt, 10.0, 0.05);
    EXPECT_EQ(steps, 1);
    // The late callback must not raise the finished event a second time.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CoroutineControllerTest, RoutineEndingByItselfCallsBackBeforeLeavingTheTable) {
    int steps = 0;
    // A snapshot taken inside the callback. Once the frame is over the entry is gone, and the
    // order of callback, event and removal could no longer be told.
    struct Seen {
        bool stopped, running, registered;
        std::size_t events;
    };
    std::vector<Seen> seen;
    Controller::StartCoroutine(Steps(&steps, 1, 0.0f), "k", false, [&](bool stopped) {
        seen.push_back({stopped, Controller::IsCoroutineRunning("k"), Controller::Coroutines().contains("k"),
                        events.size()});
    });
    StepFrames(3);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].stopped);
    EXPECT_FALSE(seen[0].running);
    // During the callback the routine no longer counts as running but is still in the table. Code
    // that restarts the key from there therefore meets an occupied entry.
    EXPECT_TRUE(seen[0].registered);
    // Only "started k" has been recorded by now, so the finished event follows the callback. For a
    // routine stopped through the controller the order is the reverse.
    EXPECT_EQ(seen[0].events, 1u);
    EXPECT_EQ(events, (Strings{"started k", "finished k ended"}));
    EXPECT_TRUE(Controller::Coroutines().empty());
    EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
}

TEST_F(CoroutineControllerTest, StoppingAnUnregisteredKeyIsLoggedAndChangesNothing) {
    int steps = 0;
    Controller::StartCoroutine(Forever(&steps), "k");
    Controller::StopCoroutine("nope");
    EXPECT_EQ(Errors(), Strings{DoesNotExist("nope")});
    EXPECT_FALSE(Controller::IsCoroutineRunning("nope"));
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    EXPECT_EQ(events, Strings{"started k"});
}

TEST_F(CoroutineControllerTest, ErrorsAreSilentWhileDebugModeIsOff) {
    // The same stop logs an error while debug mode is on, so an empty console shows that the
    // switch silences errors too.
    Tovane::Logging::TovLog::IsDebugModeOn = false;
    Controller::StopCoroutine("nope");
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(CoroutineControllerTest, GeneratedKeyIsOnePerRoutineDefinition) {
    int a = 0, b = 0;
    // An empty routine has no definition to be named after and gets the empty key.
    EXPECT_EQ(Controller::GenerateKey(Engine::Routine()), "");
    // Arguments play no part in the key: Steps with 1 and 1.0 agrees with Steps with 5 and 2.0.
    EXPECT_EQ(Controller::GenerateKey(Steps(&a, 1, 1.0f)), Controller::GenerateKey(Steps(&b, 5, 2.0f)));
    EXPECT_NE(Controller::GenerateKey(Steps(&a, 1, 1.0f)), Controller::GenerateKey(Forever(&a)));
    EXPECT_NE(Controller::GenerateKey(Forever(&a)), "");

    // Stopping an empty routine is ignored without a log line, unlike stopping a key that is not
    // registered.
    Controller::StopCoroutine(Engine::Routine());
    EXPECT_TRUE(console.lines().empty());

    Controller::StartCoroutine(Forever(&a));
    EXPECT_TRUE(Controller::IsCoroutineRunning(Forever(&b)));
    Controller::StopCoroutine(Forever(&b)); // any invocation names the running one
    EXPECT_FALSE(Controller::IsCoroutineRunning(Forever(&b)));
}

TEST_F(CoroutineControllerTest, PausedRoutineIsNotSteppedAndAStopWhilePausedEndsOnTheNextFrame) {
    int steps = 0;
    Strings callbacks;
    Controller::StartCoroutine(Forever(&steps), "k", false,
                               [&](bool stopped) { callbacks.push_back(stopped ? "stopped" : "ended"); });
    StepFrames(2);
    // The shared pointer keeps the routine object valid for the calls below, even after the table
    // has dropped the key.
    std::shared_ptr<Tovane::Coroutines::TovCoroutine> routine = Controller::Coroutines().at("k");

    routine->Pause();
    StepFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(routine->Paused());
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    routine->Resume();
    StepFrames(1);
    // Two steps before the pause, none in the three paused frames and one after resuming make 3.
    EXPECT_EQ(steps, 3);

    // A pause must not hold back a stop. The next frame only ends the routine, so its callback
    // fires while the step count stays at 3.
    routine->Pause();
    Controller::StopCoroutine("k");
    EXPECT_TRUE(callbacks.empty());
    StepFrames(1);
    EXPECT_EQ(callbacks, Strings{"stopped"});
    EXPECT_EQ(steps, 3);
}

TEST_F(CoroutineControllerTest, AKeyedStartAfterAnotherEndedCarriesNothingOfTheEndedOne) {
    int steps = 0;
    Strings callbacks;
    auto record = [&](std::string who) {
        return
            [&callbacks, who](bool stopped) { callbacks.push_back(who + (stopped ? " stopped" : " ended")); };
    };
    Controller::StartCoroutine(Forever(&steps), "a", false, record("a"));
    StepFrames(1);
    // The first routine is left paused as well as stopped, so a pause, key or callback carried
    // over into a later start would show up below.
    Controller::Coroutines().at("a")->Pause();
    Controller::StopCoroutine("a");
    StepFrames(1); // the stopped one ends here
    Controller::StartCoroutine(Steps(&steps, 2, 0.0f), "a longer key than the first", false, record("b"));
    std::shared_ptr<Tovane::Coroutines::TovCoroutine> held =
        Controller::Coroutines().at("a longer key than the first");
    EXPECT_FALSE(held->Paused());
    StepFrames(4);
    Controller::StartCoroutine(Forever(&steps), "c", false, record("c"));
    StepFrames(1);

    EXPECT_EQ(callbacks, (Strings{"a stopped", "b ended"}));
    // One step of a, two of b and one of c.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(held->Key, "a longer key than the first"); // one still held by someone is not reused
    EXPECT_FALSE(held->Running());
    EXPECT_EQ(events, (Strings{"started a", "finished a stopped", "started a longer key than the first",
                               "finished a longer key than the first ended", "started c"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CoroutineControllerTest, NestedRoutineRunsToItsEndAndResumesItsParentInTheSameFrame) {
    Strings trace;
    bool ended = false;
    Controller::StartCoroutine(Outer(&trace), "k", false, [&](bool stopped) { ended = !stopped; });
    // Waiting on Inner starts it in the same frame, and its end resumes Outer in the same frame,
    // so "inner end" and "outer 2" share the third entry. The empty fourth frame is the one in
    // which Outer returns from its last yield.
    const std::vector<Strings> perFrame = {{"outer 1", "inner 1"}, {"inner 2"}, {"inner end", "outer 2"}, {}};
    for (const Strings& expected : perFrame) {
        trace.clear();
        StepFrames(1);
        EXPECT_EQ(trace, expected);
    }
    EXPECT_TRUE(ended);
}

TEST_F(CoroutineControllerTest, StopReachesIntoANestedRoutine) {
    Strings trace;
    Controller::StartCoroutine(Outer(&trace), "k");
    StepFrames(1);
    // Only the outer routine is registered under k, yet "inner 2" must never appear: the stop has
    // to end the routine being waited on as well.
    Controller::StopCoroutine("k");
    StepFrames(4);
    EXPECT_EQ(trace, (Strings{"outer 1", "inner 1"}));
}

TEST_F(CoroutineControllerTest, FailingRoutineIsReportedAndEndsAsStopped) {
    struct Case {
        const char* name;
        Engine::Routine (*make)();
    };
    // Both rounds use the same key, so the second also shows that a failed routine has freed it.
    for (const Case& test : {Case{"failing", Failing}, Case{"nested failing", WaitingOnFailing}}) {
        events.clear();
        console.Clear();
        Strings callbacks;
        Controller::StartCoroutine(test.make(), "k", false,
                                   [&](bool stopped) { callbacks.push_back(stopped ? "stopped" : "ended"); });
        StepFrames(3);
        // The exception is caught by the scheduler and its text logged on the Exception channel,
        // so it does not leave StepFrames, and Errors(), which reads the Error channel, stays
        // empty.
        EXPECT_EQ(console.On(Engine::LogChannel::Exception), Strings{"broken"}) << test.name;
        EXPECT_EQ(callbacks, Strings{"stopped"}) << test.name;
        EXPECT_EQ(events, (Strings{"started k", "finished k stopped"})) << test.name;
        EXPECT_FALSE(Controller::Coroutines().contains("k")) << test.name;
        EXPECT_TRUE(Errors().empty()) << test.name;
    }
}

TEST_F(CoroutineControllerTest, RoutineStoppedDirectlyLeavesTheTableWhenItNextResumes) {
    int steps = 0;
    Strings callbacks;
    Controller::StartCoroutine(Forever(&steps), "k", false,
                               [&](bool stopped) { callbacks.push_back(stopped ? "stopped" : "ended"); });
    StepFrames(1);
    // Stops the routine without going through the controller. It counts as not running at once,
    // and one frame later the callback, the finished event and the removal have all taken place.
    Controller::Coroutines().at("k")->Stop();
    EXPECT_FALSE(Controller::IsCoroutineRunning("k"));
    StepFrames(1);

    EXPECT_EQ(steps, 1);
    EXPECT_EQ(callbacks, Strings{"stopped"});
    EXPECT_EQ(events, (Strings{"started k", "finished k stopped"}));
    EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
    Controller::StartCoroutine(Forever(&steps), "k"); // the key is free again
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CoroutineControllerTest, RoutineFirstFormsForward) {
    namespace Ext = Tovane::Coroutines::EnumeratorExtensions;
    int a = 0, b = 0;
    Ext::StartCoroutine(Forever(&a), "k");
    Ext::StartCoroutine(Steps(&b, 10, 1.0f));
    EXPECT_TRUE(Controller::IsCoroutineRunning("k"));
    // The lookup goes by definition, so a count of 1 here still finds the routine started with 10.
    EXPECT_TRUE(Controller::IsCoroutineRunning(Steps(&b, 1, 1.0f)));

    Ext::StopCoroutine(Steps(&b, 1, 1.0f), "k"); // the key wins over the routine
    EXPECT_FALSE(Controller::IsCoroutineRunning("k"));
    EXPECT_TRUE(Controller::IsCoroutineRunning(Steps(&b, 1, 1.0f)));
    Ext::StopCoroutine(Steps(&b, 1, 1.0f));
    EXPECT_TRUE(Controller::Coroutines().empty());
}

TEST_F(CoroutineControllerTest, RecreatedEngineGetsANewWorkerAndAnEmptyTable) {
    int before = 0, after = 0;
    Controller::StartCoroutine(Forever(&before), "k");
    // The table is static while the worker dies with the loop. The worker's end has to empty the
    // table, or the start of k below would be refused as a duplicate.
    Engine::Loop::Shutdown();
    EXPECT_TRUE(Controller::Coroutines().empty());
    EXPECT_EQ(Controller::CoroutineStarted.Count(), 1u); // the dead worker unsubscribed; the fixture remains

    auto clock = std::make_unique<Engine::ManualClock>();
    // Taken before the move hands the clock to the loop; the pointer is good only while that loop
    // keeps the clock.
    Engine::ManualClock* manual = clock.get();
    Engine::Loop::Create(std::move(clock));
    Controller::StartCoroutine(Forever(&after), "k");
    // The new loop has its own clock, so the frame is made by hand: first advance the time, then
    // run the frame.
    manual->Advance(frameDelta);
    loop().RunFrame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(CoroutineWorker::Instance()->ActiveCoroutines, Strings{"k"});
    EXPECT_TRUE(Errors().empty());
}

} // namespace
