/*
 * Checks the formulas that turn upgrade levels into shots per second, hit damage and level coins,
 * and the bonus paid for a video. The tests set levels through the player data and tuning values
 * through the game config, and the next call has to reflect both.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/data/TovGmPlayerStats.h"
#include "core/upgrades/UpgradeEffects.h"
#include "support/EngineTest.h"

using Game::Scripts::GameConfig;
using Game::Scripts::PlayerData;
using namespace Game::Scripts::UpgradeEffects;

namespace {

class UpgradeEffectsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tovane::GameMaster::TovGmPlayerStats stats; // the registries, from an empty store
    }
    /// Asked for inside each test: the player data belongs to the running engine.
    static PlayerData& Player() { return PlayerData::Instance(); }
};

TEST_F(UpgradeEffectsTest, TheFireRateFactorDropsAtPlayerLevelTwentyWhateverTheUpgradeLevel) {
    EXPECT_FLOAT_EQ(ShotsPerSecond(), 2.7f);
    Player().SetFireRate(5);
    struct Case {
        int playerLevel;
        float shots;
    };
    // The rate is 2.5 plus the upgrade level times a factor. At upgrade level 5 that is 3.5 while
    // the player is below level 20, and 3.0 from level 20 on.
    for (const Case& c : {Case{19, 2.5f + 5 * 0.2f}, Case{20, 2.5f + 5 * 0.1f}, Case{60, 2.5f + 5 * 0.1f}}) {
        Player().SetPlayerLevel(c.playerLevel);
        EXPECT_FLOAT_EQ(ShotsPerSecond(), c.shots) << "player level " << c.playerLevel;
    }
    GameConfig::Instance().FireRateCapLevel.Value = 80; // the cap is a tuning value
    // Player level 60 is now below the cap of 80, so the higher factor returns.
    EXPECT_FLOAT_EQ(ShotsPerSecond(), 3.5f);
}

TEST_F(UpgradeEffectsTest, FirePowerAndCoinIncomeScaleWithTheirLevels) {
    EXPECT_FLOAT_EQ(PlainHitDamage(), 0.1f);
    Player().SetFirePower(7);
    EXPECT_FLOAT_EQ(PlainHitDamage(), 0.7f);

    EXPECT_EQ(LevelCoinTotal(), 118); // 30.3 x 3.9 = 118.17
    Player().SetPlayerLevel(50);
    Player().SetCoinIncome(10);
    EXPECT_EQ(LevelCoinTotal(), 540); // 45 x 12
}

TEST_F(UpgradeEffectsTest, TheVideoBonusAddsTheRunsCoinsOnceMoreAndStaysInRange) {
    Player().SetPlayerCoin(100);
    Player().SetGainedCrystals(40);
    AddVideoBonus();
    EXPECT_EQ(Player().PlayerCoin(), 140);
    GameConfig::Instance().RewardMultiplier.Value = 3;
    AddVideoBonus();
    // Multiplier 3 adds two more shares of the 40 gained: 140 + 80 = 220.
    EXPECT_EQ(Player().PlayerCoin(), 220);

    Player().SetPlayerCoin(std::numeric_limits<int>::max() - 10);
    // Adding 80 to a balance 10 short of the largest int would overflow; it stops at the limit.
    AddVideoBonus();
    EXPECT_EQ(Player().PlayerCoin(), std::numeric_limits<int>::max());
}

} // namespace
