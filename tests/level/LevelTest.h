#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/TempStats.h"
#include "platform/assets/Resources.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"

namespace LevelTests {

/// The engine fixture with the stat registries up and the loggers writing.
class LevelTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(Game::Scripts::PlayerData::Instance().Stats);
        Tovane::Plugins::TovStats::TempStats::Initialize(Game::Scripts::PlayerData::Instance().TmpStats);
        Tovane::Logging::TovLog::IsDebugModeOn = true;
    }
    void TearDown() override {
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }

    /// Points the assets root at a fresh folder for files the test writes.
    void UseWrittenAssets() {
        std::string root = dataDir + "/assets";
        std::filesystem::create_directories(root);
        Engine::Resources::SetRoot(root);
    }
    /// Writes a file under the assets root; returns its full path.
    std::string Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = std::filesystem::path(Engine::Resources::root()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }
};

} // namespace LevelTests
