#include "support/EngineTest.h"

#include <cmath>

namespace TestSupport {

void EngineTest::SetUp() {
    auto clock = std::make_unique<Engine::ManualClock>();
    _clock = clock.get();
    Engine::Loop::Create(std::move(clock));
}

void EngineTest::TearDown() {
    Engine::Loop::Shutdown();
}

void EngineTest::StepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        _clock->Advance(frameDelta);
        Engine::Loop::Instance().RunFrame();
    }
}

void EngineTest::RunFor(double seconds) {
    StepFrames(static_cast<int>(std::ceil(seconds / frameDelta - 1e-9)));
}

} // namespace TestSupport
