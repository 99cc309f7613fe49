/*
 * Gives each test its own engine and data folder, with time that moves only when StepFrames
 * advances the manual clock.
 */
#include "support/EngineTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Application.h"

namespace TestSupport {

void EngineTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovane-test-XXXXXX").string();
    dataDir = mkdtemp(pattern.data());
    Engine::Application::SetPersistentDataPath(dataDir);
    CreateEngine();
}

void EngineTest::CreateEngine() {
    auto clock = std::make_unique<Engine::ManualClock>();
    // The loop takes ownership of the clock, so this pointer is replaced whenever a new engine is
    // created.
    _clock = clock.get();
    Engine::Loop::Create(std::move(clock));
}

void EngineTest::RestartEngine() {
    Engine::Loop::Shutdown();
    Engine::Application::SetPersistentDataPath(dataDir);
    CreateEngine();
}

void EngineTest::TearDown() {
    Engine::Loop::Shutdown();
    Engine::Application::SetPersistentDataPath({});
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void EngineTest::StepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        _clock->Advance(frameDelta);
        Engine::Loop::Instance().RunFrame();
    }
}

void EngineTest::RunFor(double seconds) {
    // Part frames round up: 0.05 s at 0.02 is 3 frames. The small subtraction keeps rounding error
    // from adding a frame.
    StepFrames(static_cast<int>(std::ceil(seconds / frameDelta - 1e-9)));
}

} // namespace TestSupport
