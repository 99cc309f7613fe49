/*
 * Checks that a SimulationConfig placed in a scene copies its fields to the static simulation
 * switches of GameBaseController, and that an engine restart switches them off. The component
 * comes from a prefab file written by the test.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/stats/StatStoreTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "services/GameBaseController.h"
#include "services/SimulationConfig.h"

namespace StatStoreTests {
namespace {

using Tovane::Services::GameBaseController;

class SimulationConfigTest : public StatStoreTest {};

TEST_F(SimulationConfigTest, ASceneSetConfigSwitchesTheSimulationsOnUntilTheEngineShutsDown) {
    std::filesystem::create_directories(dataDir + "/assets/prefabs");
    std::ofstream(dataDir + "/assets/prefabs/Debug.prefab")
        << R"({"objects": [{"name": "Debug", "components": [
        {"type": "SimulationConfig", "fields": {"SimulateFirstSession": true, "SimulateDeeplink": false}}]}]})";
    Engine::Resources::SetRoot(dataDir + "/assets");
    auto* prefab = Engine::Resources::Load<Engine::GameObject>("prefabs/Debug");
    ASSERT_NE(prefab, nullptr);
    // The prefab is already loaded at this point: loading alone must not touch the switches, only
    // instantiating does.
    EXPECT_FALSE(GameBaseController::SimulateFirstSession);

    Engine::Instantiate(prefab);
    EXPECT_TRUE(GameBaseController::SimulateFirstSession);
    EXPECT_FALSE(GameBaseController::SimulateDeeplink);
    // The switches are static and would otherwise carry over into the next run of the engine.
    Restart();
    EXPECT_FALSE(GameBaseController::SimulateFirstSession);
}

} // namespace
} // namespace StatStoreTests
