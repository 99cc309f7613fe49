#pragma once
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"

namespace StatStoreTests {

/// The engine fixture with logging on, restarts on the same data folder (a new start of the
/// program: every process-wide registry starts afresh) and a look at the preference file.
/// Use Step/Run, not StepFrames/RunFor: a restart replaces the clock.
class StatStoreTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tovane::Logging::TovLog::IsDebugModeOn = true;
        _clock = &clock();
    }

    void TearDown() override {
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }

    void Restart() {
        Engine::Loop::Shutdown();
        auto clock = std::make_unique<Engine::ManualClock>();
        _clock = clock.get();
        Engine::Loop::Create(std::move(clock));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _clock->Advance(frameDelta);
            Engine::Loop::Instance().RunFrame();
        }
    }

    void Run(double seconds) { Step(static_cast<int>(std::ceil(seconds / frameDelta - 1e-9))); }

    /// The stored value of the key in the preference file as {"kind": value}; null when absent.
    Engine::Json Stored(const std::string& key) const {
        std::ifstream in(dataDir + "/" + Engine::PlayerPrefs::FileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Engine::Json file;
        if (!Engine::TryParseJson(text.str(), file) || !file.contains(key)) return nullptr;
        return file[key];
    }

    /// Writes the preference file directly (before the store is first used in a start).
    void WriteFile(const Engine::Json& content) const {
        std::ofstream(dataDir + "/" + Engine::PlayerPrefs::FileName, std::ios::binary | std::ios::trunc)
            << content.dump();
    }

    std::vector<std::string> On(Engine::LogChannel channel) const { return console.On(channel); }
    bool Logged(const std::string& text) const { return console.Contains(text); }

private:
    Engine::ManualClock* _clock = nullptr;
};

} // namespace StatStoreTests
