/*
 * Covers the upgrade assets: the price for a level, the value read from the asset's curve, and the
 * report sent when the level stat changes. An asset may be loaded before or after the stat
 * registries come up; the early one waits for them, the late one subscribes at once. Disabling or
 * unloading it ends its reports. The fixture records each report in a list, which the tests
 * compare with the levels they set.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/data/TovGmPlayerStats.h"
#include "core/upgrades/UpgradeData.h"
#include "platform/assets/Resources.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"

using Game::Scripts::GameConfig;
using Game::Scripts::PlayerData;
using Game::Scripts::UpgradeData;
using Game::Scripts::UpgradeType;

namespace {

class UpgradeDataTest : public TestSupport::EngineTest {
protected:
    // Debug mode is a process-wide switch that one test turns on. Resetting it here also covers a
    // test that ended early on a failed assertion.
    void TearDown() override {
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }

    /// Brings the stat registries up from the (empty) preference store, as start-up does.
    static void StartStats() { Tovane::GameMaster::TovGmPlayerStats stats; }

    static UpgradeData* Load(const char* name) {
        return Engine::Resources::Load<UpgradeData>(std::string("upgrades/") + name);
    }

    /// Records StatUpgraded for the test's lifetime.
    std::vector<std::pair<UpgradeType, int>> upgrades;
    // The handler writes to the list through this, so the list is declared first and exists before
    // the handler can run.
    Engine::Event<UpgradeType, int>::Handle recording = UpgradeData::StatUpgraded.Add(
        [this](UpgradeType type, int level) { upgrades.emplace_back(type, level); });
    // StatUpgraded is shared by the whole process and outlives the fixture; a handler left in it
    // would write to a destroyed list during a later test.
    ~UpgradeDataTest() override { UpgradeData::StatUpgraded.Remove(recording); }
};

TEST(UpgradePrice, FollowsTheTunedTable) {
    struct Case {
        int level;
        int price;
    };
    for (const Case& c :
         {Case{1, 24}, Case{2, 54}, Case{3, 83}, Case{4, 111}, Case{5, 139}, Case{6, 167}, Case{7, 195},
          Case{8, 222}, Case{9, 250}, Case{10, 279}, Case{20, 644}, Case{30, 1394},
          // levels where a float power function is one step off the exact power
          Case{284, 4405609}, Case{520, 48234272}})
        EXPECT_EQ(UpgradeData::PriceAt(c.level, 15), c.price) << "level " << c.level;
    // Prices round up, so even a multiplier of 1 never gives a fraction.
    EXPECT_EQ(UpgradeData::PriceAt(1, 1), 2); // the ceiling of 1.555
    // At the top level the price stays at the largest int instead of overflowing.
    EXPECT_EQ(UpgradeData::PriceAt(std::numeric_limits<int>::max(), 15), std::numeric_limits<int>::max());
}

TEST_F(UpgradeDataTest, TheThreeAuthoredUpgradesNameTheirStatAndRiseWithTheLevel) {
    struct Case {
        const char* asset;
        UpgradeType type;
        const char* statKey;
    };
    for (const Case& c : {Case{"FirePower", UpgradeType::FirePower, "UpgradeFirePower"},
                          Case{"FireRate", UpgradeType::FireRate, "UpgradeFireRate"},
                          Case{"CoinIncome", UpgradeType::CoinIncome, "UpgradeCoinIncome"}}) {
        UpgradeData* upgrade = Load(c.asset);
        ASSERT_NE(upgrade, nullptr) << c.asset;
        EXPECT_EQ(upgrade->UpgradeType(), c.type);
        EXPECT_EQ(upgrade->Stat().StatKey(), c.statKey);
        const Engine::AnimationCurve& curve = upgrade->ValueCurve();
        // Strictly rising from level 1 to 200: a flat stretch would sell the player a level that
        // brings nothing, and fails here too.
        for (float level = 1; level < 200; level += 1)
            ASSERT_LT(curve.Evaluate(level), curve.Evaluate(level + 1)) << c.asset << " at level " << level;
    }
    EXPECT_NEAR(Load("FireRate")->ValueCurve().Evaluate(1), 2.7f, 1e-5f);
}

TEST_F(UpgradeDataTest, PriceAndValueFollowTheStoredLevel) {
    StartStats();
    UpgradeData* fireRate = Load("FireRate");
    EXPECT_EQ(fireRate->EvaluatePrice(), 24);
    EXPECT_NEAR(fireRate->EvaluateValue(), 2.7f, 1e-5f);
    PlayerData::Instance().SetFireRate(20);
    // The same 644 as in the price table for level 20 with multiplier 15; the asset reads the
    // level anew at each call, so no reload is needed after the write.
    EXPECT_EQ(fireRate->EvaluatePrice(), 644);
    EXPECT_NEAR(fireRate->EvaluateValue(), 6.5f, 1e-4f);
    PlayerData::Instance().SetFireRate(5000); // beyond the last key the value stays there
    EXPECT_NEAR(fireRate->EvaluateValue(), 42.5f, 1e-4f);

    PlayerData::Instance().SetFireRate(1);
    // The multiplier is also read at each call. With 1 instead of 15, level 1 costs 2 instead of
    // 24.
    GameConfig::Instance().UpgradePriceMultiplier.Value = 1;
    EXPECT_EQ(fireRate->EvaluatePrice(), 2);
}

TEST_F(UpgradeDataTest, AnEnabledUpgradeReportsLevelChangesOnceTheStatsAreUp) {
    UpgradeData* firePower = Load("FirePower"); // loaded before start-up: waits for the registries
    StartStats();
    UpgradeData* coinIncome = Load("CoinIncome"); // after: follows at once

    PlayerData::Instance().SetFirePower(2);
    PlayerData::Instance().SetCoinIncome(7);
    PlayerData::Instance().SetFireRate(3); // its asset is not loaded
    // One entry for each change of a loaded upgrade, in the order of the writes; the fire rate
    // written last leaves no trace.
    EXPECT_EQ(upgrades, (std::vector<std::pair<UpgradeType, int>>{{UpgradeType::FirePower, 2},
                                                                  {UpgradeType::CoinIncome, 7}}));

    coinIncome->OnEnable(); // enabling twice does not report twice
    // The pointer must not be used from here on. Unloading also has to drop the subscription, or
    // the write of level 3 below would still be reported.
    Engine::Resources::UnloadAsset(firePower);
    upgrades.clear();
    PlayerData::Instance().SetFirePower(3);
    PlayerData::Instance().SetCoinIncome(8);
    EXPECT_EQ(upgrades, (std::vector<std::pair<UpgradeType, int>>{{UpgradeType::CoinIncome, 8}}));

    coinIncome->OnDisable();
    PlayerData::Instance().SetCoinIncome(9);
    // The one entry is still the report of level 8; level 9 came after the disabling.
    EXPECT_EQ(upgrades.size(), 1u);
}

// Both ways out are taken while the assets still wait for the registries. The waiting itself has
// to be cancelled, or StartStats would subscribe a freed or disabled upgrade.
TEST_F(UpgradeDataTest, AnUpgradeDisabledOrFreedBeforeStartUpNeverSubscribes) {
    UpgradeData* firePower = Load("FirePower");
    UpgradeData* fireRate = Load("FireRate");
    Engine::Resources::UnloadAsset(firePower);
    fireRate->OnDisable();
    StartStats();
    PlayerData::Instance().SetFirePower(2);
    PlayerData::Instance().SetFireRate(2);
    EXPECT_TRUE(upgrades.empty());
}

TEST_F(UpgradeDataTest, ALevelStatThatIsNotRegisteredIsLoggedAndIgnored) {
    Tovane::Logging::TovLog::IsDebugModeOn = true;
    std::string root = dataDir + "/assets";
    std::filesystem::create_directories(root + "/upgrades");
    std::ofstream(root + "/upgrades/Shield.asset") << R"({"type": "UpgradeData", "fields": {
        "_upgradeType": "FirePower", "_upgradeLevelStat": {"_statKey": "UpgradeShield"},
        "_valueCurve": {"Keyframes": [{"Time": 1, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}],
                        "PreWrapMode": 8, "PostWrapMode": 8}}})";
    // The temporary stream has closed the file by now, and the root must point to the new folder
    // before Load looks for Shield.
    Engine::Resources::SetRoot(root);
    UpgradeData* shield = Load("Shield");
    ASSERT_NE(shield, nullptr);
    // The asset loads in spite of its unknown key. The key can be checked against the registries
    // once they are up, so the log is read after this call.
    StartStats();
    EXPECT_TRUE(console.Contains(
        "[UpgradeData] : The level stat 'UpgradeShield' of Shield is not a registered stat."))
        << console.lines().back().text;
}

} // namespace
