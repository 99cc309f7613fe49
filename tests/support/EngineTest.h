#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "support/ConsoleCapture.h"

namespace TestSupport {

/// A fresh engine per test on the manual clock. Frames advance the clock by frameDelta.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Advances the clock by frameDelta and runs a frame, n times.
    void StepFrames(int n = 1);
    /// Runs frames of frameDelta until at least this many real seconds have passed.
    void RunFor(double seconds);
    /// Shuts the engine down and starts a fresh one on the same data folder, as the app starting again.
    void RestartEngine();

    Engine::ManualClock& clock() { return *_clock; }
    Engine::Loop& loop() { return Engine::Loop::Instance(); }

    /// Seconds per frame on the manual clock.
    double frameDelta = 0.02;
    /// Everything written to the console during the test.
    ConsoleCapture console;
    /// A fresh, empty data folder for this test (Application::persistentDataPath), removed afterwards.
    std::string dataDir;

private:
    void CreateEngine();

    Engine::ManualClock* _clock = nullptr;
};

} // namespace TestSupport
