/*
 * Checks what becomes of registered routines when the worker that steps them is destroyed,
 * disabled or deactivated. The tests start keyed routines, switch the worker off or end it, and
 * then compare the controller's table, the worker's key list and the step counts, which have to
 * agree. A routine whose frame calls back into the scheduler while being destroyed covers re-entry
 * during teardown.
 */
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "CoroutineTest.h"
#include "Routines.h"
#include "platform/core/GameObject.h"
#include "runtime/coroutines/CoroutineWorker.h"

using namespace CoroutineTests;
using Engine::GameObject;
using Tovane::Coroutines::CoroutineWorker;
using Strings = std::vector<std::string>;

namespace {

/// Steps forever; calls onDestroyed when its frame is destroyed.
Engine::Routine CallsWhenDestroyed(std::function<void()> onDestroyed) {
    // Lives in the coroutine frame, so its destructor runs when the frame is destroyed, although
    // the loop below never ends. It exists only once the body has begun, which takes one step.
    struct Guard {
        std::function<void()> call;
        ~Guard() { call(); }
    } guard{std::move(onDestroyed)};
    for (;;)
        co_yield nullptr;
}

class CoroutineWorkerTest : public CoroutineTest {
protected:
    /// Ends the worker under three keyed routines, the middle one calling the scheduler as its frame dies.
    void ExpectADyingRoutineToSeeAnEmptyTable(const std::function<void()>& endWorker) {
        int steps = 0;
        std::size_t seenEntries = 0;
        bool seenRunning = false;
        bool died = false;
        // Runs while the frame of b is being destroyed. It captures locals by reference, so
        // endWorker has to destroy the frames before this function returns.
        auto callTheScheduler = [&] {
            died = true;
            seenEntries = Controller::Coroutines().size();
            seenRunning = Controller::IsCoroutineRunning("a");
            if (seenRunning) Controller::StopCoroutine("a");
        };
        Controller::StartCoroutine(Forever(&steps), "a");
        Controller::StartCoroutine(CallsWhenDestroyed(callTheScheduler), "b");
        Controller::StartCoroutine(Forever(&steps), "c");
        // This frame carries b into its body and builds the guard; without it, destroying b would
        // call nothing.
        StepFrames(1);

        endWorker();
        EXPECT_TRUE(died);
        EXPECT_EQ(seenEntries, 0u);
        EXPECT_FALSE(seenRunning);
        EXPECT_TRUE(Controller::Coroutines().empty());
    }
};

TEST_F(CoroutineWorkerTest, RoutineDyingWithTheDestroyedWorkerSeesAnEmptyTable) {
    // The immediate form is needed because the checks follow without another frame.
    ExpectADyingRoutineToSeeAnEmptyTable(
        [] { Engine::Object::DestroyImmediate(GameObject::Find("_CoroutineWorker")); });
}

TEST_F(CoroutineWorkerTest, RoutineDyingAtEngineShutdownSeesAnEmptyTable) {
    ExpectADyingRoutineToSeeAnEmptyTable([] { Engine::Loop::Shutdown(); });
}

TEST_F(CoroutineWorkerTest, RoutinesStayRegisteredExactlyAsLongAsTheWorkerStepsThem) {
    struct Case {
        const char* name;
        void (*turnOff)(CoroutineWorker&);
        void (*turnOn)(CoroutineWorker&);
        bool keepsRunning;
    };
    const std::vector<Case> cases = {
        {"component disabled", [](CoroutineWorker& w) { w.SetEnabled(false); },
         [](CoroutineWorker& w) { w.SetEnabled(true); }, true},
        {"object deactivated", [](CoroutineWorker& w) { w.gameObject()->SetActive(false); },
         [](CoroutineWorker& w) { w.gameObject()->SetActive(true); }, false},
    };
    for (const Case& test : cases) {
        events.clear();
        int steps = 0;
        Controller::StartCoroutine(Forever(&steps), "k");
        StepFrames(1);
        CoroutineWorker& worker = *CoroutineWorker::Instance();
        test.turnOff(worker);
        StepFrames(2);
        test.turnOn(worker);

        EXPECT_EQ(Controller::IsCoroutineRunning("k"), test.keepsRunning) << test.name;
        // One step before switching off plus two frames afterwards give 3 when only the component
        // is disabled. Deactivating the object ends the routine at 1, and activating it again does
        // not bring it back.
        EXPECT_EQ(steps, test.keepsRunning ? 3 : 1) << test.name;
        EXPECT_EQ(worker.ActiveCoroutines.empty(), !test.keepsRunning) << test.name;
        if (!test.keepsRunning) {
            EXPECT_EQ(events, (Strings{"started k", "finished k stopped"})) << test.name;
        }
        // Only the round in which k still runs needs the override flag.
        Controller::StartCoroutine(Forever(&steps), "k", test.keepsRunning); // the key is free again
        steps = 0;
        StepFrames(1);
        EXPECT_EQ(steps, 1) << test.name;
        Controller::StopCoroutine("k");
        EXPECT_TRUE(Errors().empty()) << test.name;
    }
}

TEST_F(CoroutineWorkerTest, StartRefusedByTheInactiveWorkerLeavesTheKeyFree) {
    int steps = 0;
    bool calledBack = false;
    // Asking for the instance creates the worker, so it can be deactivated before the first start.
    GameObject* host = CoroutineWorker::Instance()->gameObject();
    host->SetActive(false);
    Controller::StartCoroutine(Forever(&steps), "k", false, [&](bool) { calledBack = true; });

    EXPECT_FALSE(Controller::Coroutines().contains("k"));
    // A start that the worker refuses must leave no trace: no table entry, no started event and,
    // as checked at the end, no callback.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(
        Errors(),
        Strings{"Coroutine couldn't be started because the game object '_CoroutineWorker' is inactive!"});
    host->SetActive(true);
    Controller::StartCoroutine(Forever(&steps), "k");
    StepFrames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(calledBack);
}

} // namespace
