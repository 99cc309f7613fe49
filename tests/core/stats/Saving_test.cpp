/*
 * Pins down when a changed stat reaches the preference file: at the periodic save, on a pause once
 * the controller is initialized, and on quit. The tests start from the fixture's unsaved 120
 * coins, trigger an occasion through the clock or the loop, and then look at what was stored. A
 * value written after the last save does not survive a restart.
 */
#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatKeys.h"
#include "core/stats/StatStoreTest.h"
#include "platform/core/GameObject.h"
#include "services/GameBaseController.h"

namespace StatStoreTests {
namespace {

using Engine::Json;
using Game::Scripts::PlayerData;
using Tovane::Plugins::TovStats::PlayerStats;
using Tovane::Services::GameBaseController;

/// The stat store up, the periodic save's first step done, then 120 coins written at second 1.
class SavingTest : public StatStoreTest {
protected:
    void SetUp() override {
        StatStoreTest::SetUp();
        controller = Engine::GameObject::Create("Game")->AddComponent<GameBaseController>();
        PlayerStats::Initialize(PlayerData::Instance().Stats);
        Run(1);
        PlayerData::Instance().SetPlayerCoin(120);
        Step();
    }

    // Compares kind and value together. While the coins have not been saved the key is absent,
    // Stored gives null and this is false.
    bool CoinsStored() const { return Stored("PlayerCoin") == (Json{{"int", 120}}); }

    GameBaseController* controller = nullptr;
};

TEST_F(SavingTest, AWriteReachesTheFileAtTheNextPeriodicSaveAndNotBefore) {
    EXPECT_FALSE(CoinsStored());
    Run(13.9); // the first save ran at 0.02 s; the next is due at 15.02 s
    EXPECT_FALSE(CoinsStored());
    Run(0.2);
    EXPECT_TRUE(CoinsStored());
}

TEST_F(SavingTest, APauseOnceInitializedSavesDirtyStats) {
    controller->SetIsInitialized(true);
    loop().SendApplicationPause(false);
    Step();
    EXPECT_FALSE(CoinsStored());
    loop().SendApplicationPause(true);
    Step();
    EXPECT_TRUE(CoinsStored());
}

TEST_F(SavingTest, APauseBeforeInitializationSavesNothing) {
    loop().SendApplicationPause(true);
    Step();
    EXPECT_FALSE(CoinsStored());
}

TEST_F(SavingTest, QuitSavesDirtyStatsEvenBeforeInitialization) {
    loop().SendApplicationQuit();
    Step();
    EXPECT_TRUE(CoinsStored());
}

TEST_F(SavingTest, AWriteAfterTheLastOccasionIsLost) {
    loop().SendApplicationQuit();
    // The quit has already saved 120, so 500 exists in memory alone and the restart reads 120
    // back.
    PlayerData::Instance().SetPlayerCoin(500);
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayerCoin"), 120);
}

} // namespace
} // namespace StatStoreTests
