#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace TestSupport {

/// The engine fixture plus restarts on the same data folder. After Restart, run frames with
/// Frame(), not StepFrames (the fixture's clock went with the old engine).
class PrefsTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    /// Shuts the engine down and creates a fresh one, as a new run of the program would.
    static void Restart() {
        Engine::Loop::Shutdown();
        Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
    }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            Engine::Loop::Instance().RunFrame();
    }

    std::string PrefsPath() const { return dataDir + "/" + Engine::PlayerPrefs::FileName; }

    /// The preference file as JSON; null when it is missing or not JSON.
    Engine::Json FileJson() const {
        Engine::Json file;
        return Engine::TryParseJson(ReadText(PrefsPath()), file) ? file : Engine::Json();
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

} // namespace TestSupport
