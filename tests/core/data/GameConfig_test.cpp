/*
 * Checks the game configuration singleton: its built-in defaults, the settings it takes over from
 * the backend answer and the remote values that override its variables. Order matters in these
 * tests. A configuration made before CompleteInitialization is updated by it, one made afterwards
 * picks up the stored answer at once, and Restart ends the life of the current instances so that
 * the next ones begin from defaults.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/TovGm.h"
#include "backend/TovGmRemoteSettings.h"
#include "core/data/AppSettings.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/RangedStats.h"
#include "core/stats/StatStoreTest.h"
#include "platform/core/Loop.h"

namespace StatStoreTests {
namespace {

using Game::Scripts::GameConfig;
using Game::Scripts::PlayerData;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmGameSettings;

class GameConfigTest : public StatStoreTest {};

TEST_F(GameConfigTest, VariablesShowTheirDefaultsUntilSettingsArrive) {
    GameConfig& config = GameConfig::Instance();
    // The variables are wrapper objects, so each one is cast to the type under which the game
    // reads it.
    EXPECT_EQ(float(config.UpgradePriceMultiplier), 15.0f);
    EXPECT_EQ(int(config.ShootingTutorialEndLevel), 3);
    EXPECT_EQ(float(config.DefaultMovementSpeed), 10.0f);
    EXPECT_FALSE(bool(config.EntryHintEnabled));
    EXPECT_EQ(float(config.BaseFireRate), 2.5f);
    EXPECT_EQ(int(config.FireRateCapLevel), 20);
    EXPECT_EQ(float(config.LevelEarnFactor), 0.01f);
    EXPECT_EQ(int(config.RewardMultiplier), 2);
    EXPECT_TRUE(bool(config.IsSoundEnabled));
    EXPECT_EQ(std::string(config.HitPointCurve), "");
    EXPECT_EQ(int(config.SeedNumber), 944132);
    EXPECT_EQ(int(config.SeedModifierCoef), 9);
    EXPECT_EQ(config.UpgradeEarnFactor.RemoteKey, "upgradeEarnFactor");
    // The remote key is not always the member's name. Here it is soundEnabled, and the backend has
    // to use that spelling.
    EXPECT_EQ(config.IsSoundEnabled.RemoteKey, "soundEnabled");
    EXPECT_EQ(GameConfig::BulletOffsetZ, 0.0f);
    EXPECT_EQ(GameConfig::FractureColliderDisableDelay, 0.0f);
    EXPECT_EQ(GameConfig::ReactionTime + GameConfig::CompensationTime, 1.2f);
    EXPECT_EQ(config.GameId(), 14);
}

TEST_F(GameConfigTest, FireRateFactorFollowsThePlayerLevel) {
    Tovane::Plugins::TovStats::PlayerStats::Initialize(PlayerData::Instance().Stats);
    GameConfig& config = GameConfig::Instance();
    // Level 20 is the default FireRateCapLevel. One level below it the factor is 0.2, and on
    // reaching it the factor drops to 0.1.
    PlayerData::Instance().SetPlayerLevel(19);
    EXPECT_EQ(float(config.FireRateFactor()), 0.2f);
    PlayerData::Instance().SetPlayerLevel(20);
    EXPECT_EQ(float(config.FireRateFactor()), 0.1f);
    // A change of the fire rate itself must not move the factor, which depends on the player
    // level.
    PlayerData::Instance().SetFireRate(1);
    EXPECT_EQ(float(config.FireRateFactor()), 0.1f);
}

TEST_F(GameConfigTest, TheDeliveredGameSettingsAreMergedOverTheBuiltInOnes) {
    const Tovane::Data::AppSettings& app = Tovane::Data::AppSettings::Get();
    // The instance is made before the answer, so the built-in values can be checked first and the
    // answer then arrives as an update.
    GameConfig& config = GameConfig::Instance();
    EXPECT_EQ(config.RemoteGameSettings.MinClientVersion(), 0.1f);
    EXPECT_EQ(config.RemoteGameSettings.AppStoreId(), app.appStoreId);
    EXPECT_EQ(config.AdjustEventDictionary.at("FirstSession"), app.adjustFirstSessionEventToken);
    EXPECT_EQ(config.StoreUrl(), app.playStoreUrlPrefix + app.appStoreId);

    // Only the first field carries a usable value. The two without a value and the version 0 leave
    // the built-in ones standing.
    TovGm::CompleteInitialization(77, Engine::Json::object(),
                                  TovGmGameSettings("fb2", std::nullopt, 0, std::nullopt));
    EXPECT_EQ(config.RemoteGameSettings.FacebookId(), "fb2");
    EXPECT_EQ(config.RemoteGameSettings.AdjustFirstOpenEventToken(), app.adjustFirstSessionEventToken);
    EXPECT_EQ(config.RemoteGameSettings.MinClientVersion(), 0.1f);
    EXPECT_EQ(config.RemoteGameSettings.AppStoreId(), app.appStoreId);
    // The event table takes the token as delivered: none replaces the built-in one.
    EXPECT_EQ(config.AdjustEventDictionary.at("FirstSession"), "");
}

TEST_F(GameConfigTest, AConfigMadeAfterTheBackendAnsweredTakesItsSettingsAtOnce) {
    // Completed before the first call to Instance in this test, the reverse of the order in the
    // test above.
    TovGm::CompleteInitialization(5, Engine::Json::object(),
                                  TovGmGameSettings(std::nullopt, "tok", 1.4f, "id9"));
    GameConfig& config = GameConfig::Instance();
    EXPECT_EQ(config.RemoteGameSettings.MinClientVersion(), 1.4f);
    EXPECT_EQ(config.AdjustEventDictionary.at("FirstSession"), "tok");
    EXPECT_TRUE(config.StoreUrl().ends_with("id9"));
}

TEST_F(GameConfigTest, RemoteSettingsOverrideTheVariablesAndANewStartBeginsFromDefaults) {
    // The stored values come in mixed forms: \"3.5\" and \"false\" are strings and 12 is a number.
    // All of them must convert to the type of their variable.
    Engine::PlayerPrefs::SetString("settings",
                                   R"({"baseFireRate": "3.5", "seedNumber": 12, "soundEnabled": "false"})");
    GameConfig& config = GameConfig::Instance();
    // The variables exist before this object is made, and constructing it is enough to apply the
    // stored values to them.
    Tovane::GameMaster::TovGmRemoteSettings remoteSettings; // offline: the stored copy
    EXPECT_EQ(float(config.BaseFireRate), 3.5f);
    EXPECT_EQ(int(config.SeedNumber), 12);
    EXPECT_FALSE(bool(config.IsSoundEnabled));
    Restart();
    EXPECT_EQ(float(GameConfig::Instance().BaseFireRate), 2.5f);
}

} // namespace
TEST_F(GameConfigTest, InstancesMadeBetweenEnginesAreResetAfterTheEngineThatUsesThem) {
    // Ends the running engine, so both singletons below are created while none exists.
    Engine::Loop::Shutdown();
    // The markers serve as traces: as long as they can be found, the old contents are still there.
    PlayerData::Instance().TmpStats.Add(
        "Marker", std::make_shared<Tovane::Plugins::TovStats::Models::IntStat>(0, 1, 0));
    GameConfig::Instance().AdjustEventDictionary["Marker"] = "made without an engine";
    Restart();
    // These calls look idle, but they are how the new engine comes to use the two existing
    // instances. The restart that follows ends that engine, and both must then be reset.
    PlayerData::Instance();
    GameConfig::Instance();
    Restart();
    // A marker found here would mean that state made without an engine had leaked into a later
    // start.
    EXPECT_FALSE(PlayerData::Instance().TmpStats.ContainsKey("Marker"));
    EXPECT_FALSE(GameConfig::Instance().AdjustEventDictionary.contains("Marker"));
}

} // namespace StatStoreTests
