/*
 * Gives the scheduler's tests a running engine with debug logging on, and writes both controller
 * events as text into one list, so that a single comparison checks their order too. The events are
 * static and outlive a fixture, so the handles taken in SetUp are given back in TearDown.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"

namespace CoroutineTests {

/// The engine fixture with the scheduler's log visible and its two events recorded as
/// "started k" / "finished k stopped|ended".
class CoroutineTest : public TestSupport::EngineTest {
protected:
    using Controller = Tovane::Coroutines::CoroutineController;

    void SetUp() override {
        EngineTest::SetUp();
        Tovane::Logging::TovLog::IsDebugModeOn = true;
        _started = Controller::CoroutineStarted.Add([this](Tovane::Coroutines::TovCoroutine& routine) {
            events.push_back("started " + routine.Key);
        });
        _finished = Controller::CoroutineFinished.Add(
            [this](Tovane::Coroutines::TovCoroutine& routine, bool stopped) {
                events.push_back("finished " + routine.Key + (stopped ? " stopped" : " ended"));
            });
    }

    void TearDown() override {
        // The handlers capture this fixture, so they are removed before the engine is torn down,
        // when routines may still be ending.
        Controller::CoroutineStarted.Remove(_started);
        Controller::CoroutineFinished.Remove(_finished);
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }

    // Covers the Error channel only; exceptions thrown by routines are logged on another one.
    std::vector<std::string> Errors() const { return console.On(Engine::LogChannel::Error); }

    std::vector<std::string> events;

private:
    Engine::Event<Tovane::Coroutines::TovCoroutine&>::Handle _started = 0;
    Engine::Event<Tovane::Coroutines::TovCoroutine&, bool>::Handle _finished = 0;
};

} // namespace CoroutineTests
