#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "TestComponents.h"
#include "platform/assets/Resources.h"
#include "support/EngineTest.h"

namespace AssetTests {

/// The engine fixture with the assets root at this folder's data/ (or at a fresh folder for files
/// the test writes).
class AssetTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        Engine::Resources::SetRoot(DataFolder());
    }

    static std::string DataFolder() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

    /// Points the assets root at a new folder under the test's data folder.
    std::string UseWrittenAssets() {
        std::string root = dataDir + "/assets";
        std::filesystem::create_directories(root);
        Engine::Resources::SetRoot(root);
        return root;
    }

    /// Writes a file under the assets root; returns its full path.
    std::string Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = std::filesystem::path(Engine::Resources::root()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }
};

} // namespace AssetTests
