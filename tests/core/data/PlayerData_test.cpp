/*
 * Takes player data through whole launches on a test stat store and checks what a launch records,
 * reports and keeps. Start queues Load and then builds the stats module, so the first-launch facts
 * are set by the time it returns. Run lets time pass for the periodic save and for asynchronous
 * answers, and Restart ends one launch so that a second Start can play the next. A test that
 * expects a stat to survive therefore saves it before Restart. The static events and switches are
 * shared by the tests, which is why they are put back by hand or in TearDown.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/data/TovGmPlayerStats.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatStoreTest.h"
#include "platform/sdk/AdvertisingId.h"
#include "platform/system/DateTime.h"
#include "services/GameBaseController.h"

namespace StatStoreTests {
namespace {

using Engine::DateTime;
using Engine::Json;
using Game::Scripts::PlayerData;
using Tovane::Data::TovPlayerData;

/// Start-up's order: Load queued until the registries are up, then the player-stats module.
class PlayerDataTest : public StatStoreTest {
protected:
    void Start() {
        // Nothing loads on this line in a fresh launch: the registries are not up yet, so the call
        // waits in the queue.
        Tovane::GameMaster::TovGmPlayerStats::DoAfterInitialized([] { PlayerData::Instance().Load(); });
        // Construction alone brings the registries up and runs the queue. The object may go when
        // Start returns, because the tests go on reading stats afterwards.
        Tovane::GameMaster::TovGmPlayerStats stats;
    }

    void TearDown() override {
        // The switch is process-wide, so leaving it on would turn the launches of later tests into
        // first sessions.
        Tovane::Services::GameBaseController::SimulateFirstSession = false;
        StatStoreTest::TearDown();
    }
};

TEST_F(PlayerDataTest, AFirstLaunchIsRecordedOnceAndReportedForTheWholeRun) {
    int loaded = 0;
    auto counting = TovPlayerData::TovPlayerDataLoaded.Add([&loaded] { ++loaded; });
    DateTime before = DateTime::UtcNow();
    Start();
    DateTime after = DateTime::UtcNow();
    // The handler refers to a local counter while the event is static, so it has to go before the
    // test ends. Removing it here also keeps the second Start out of the count.
    TovPlayerData::TovPlayerDataLoaded.Remove(counting);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(TovPlayerData::IsFirstSession);
    EXPECT_FALSE(TovPlayerData::AdjustIdUpdated());
    // The launch time must lie between two clock readings taken around Start, so the test needs no
    // fixed clock.
    EXPECT_GE(TovPlayerData::InitialLaunchTime(), DateTime(before.Ticks()));
    EXPECT_LE(TovPlayerData::InitialLaunchTime(), DateTime(after.Ticks()));
    EXPECT_EQ(TovPlayerData::DeviceId.size(), 64u);
    Run(1); // the periodic save writes the first-launch changes
    // The stored flag is already false while IsFirstSession stays true: the stored one speaks for
    // the next launch, the static one for this run.
    EXPECT_EQ(Stored("FirstSession"), (Json{{"bool", false}}));
    EXPECT_EQ(Stored("AdjustIdUpdated"), (Json{{"bool", false}}));
    std::int64_t launch = TovPlayerData::InitialLaunchTime().Ticks();
    Restart();

    Start();
    EXPECT_FALSE(TovPlayerData::IsFirstSession);
    EXPECT_EQ(TovPlayerData::InitialLaunchTime().Ticks(), launch);
}

TEST_F(PlayerDataTest, TheAdvertisingIdArrivesAfterLoadAndIsKeptAcrossStarts) {
    std::vector<std::pair<std::string, bool>> received;
    auto handle = TovPlayerData::AdvertisingIdReceived.Add(
        [&received](const std::string& id, bool tracking) { received.emplace_back(id, tracking); });
    Start();
    EXPECT_TRUE(received.empty()); // asynchronous: not inside Load
    Run(0.02);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first.size(), 36u);
    EXPECT_TRUE(received[0].second);
    EXPECT_EQ(TovPlayerData::AdvertisingId, received[0].first);
    Restart();

    Engine::AdvertisingId::trackingEnabled = false;
    Start();
    Run(0.02);
    // Switched back before the assertion below, because a failing ASSERT leaves the test at once
    // and would leave tracking off for the others.
    Engine::AdvertisingId::trackingEnabled = true;
    // The handler from the first launch is still subscribed after Restart, so the count goes from
    // 1 to 2.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], (std::pair<std::string, bool>{"", false})); // no id while tracking is off
    // Switching tracking off withholds the id from listeners but does not erase the stored one.
    EXPECT_EQ(Engine::AdvertisingId::StoredId(), received[0].first);
    TovPlayerData::AdvertisingIdReceived.Remove(handle);
}

TEST_F(PlayerDataTest, SimulatingAFirstSessionRepeatsTheFirstLaunchHandling) {
    Start();
    // True is saved first so that the false read later can only come from the first-launch
    // handling, not from a value that was never set.
    TovPlayerData::SetAdjustIdUpdated(true);
    Tovane::Plugins::TovStats::PlayerStats::SaveDirtyStats();
    Restart();
    Tovane::Services::GameBaseController::SimulateFirstSession = true;
    Start();
    EXPECT_TRUE(TovPlayerData::IsFirstSession);
    EXPECT_FALSE(TovPlayerData::AdjustIdUpdated());
}

TEST_F(PlayerDataTest, UserAgeCountsWholeDaysSinceTheFirstLaunch) {
    Start();
    struct Case {
        double hoursAgo;
        int age;
    };
    // Part days are dropped: 24.1 hours give 1 and 49 hours give 2. The cases stay 0.1 hour clear
    // of the day boundary, so the moment between the two clock readings cannot tip them over.
    for (Case c : {Case{0, 0}, Case{23.9, 0}, Case{24.1, 1}, Case{49, 2}}) {
        TovPlayerData::SetInitialLaunchTime(DateTime::UtcNow().AddHours(-c.hoursAgo));
        EXPECT_EQ(TovPlayerData::UserAge(), c.age) << c.hoursAgo;
    }
}

TEST_F(PlayerDataTest, SessionPlayCountStartsAtZeroForEveryLaunch) {
    Start();
    // The session count follows the rise in the total since launch: 0 + 3 gives 3. After the
    // restart the total begins at 3, so the session is back at 0.
    TovPlayerData::SetTotalPlayCount(TovPlayerData::TotalPlayCount() + 3);
    EXPECT_EQ(TovPlayerData::SessionPlayCount(), 3);
    Tovane::Plugins::TovStats::PlayerStats::SaveDirtyStats();
    Restart();
    Start();
    EXPECT_EQ(TovPlayerData::TotalPlayCount(), 3);
    EXPECT_EQ(TovPlayerData::SessionPlayCount(), 0);
}

TEST_F(PlayerDataTest, ReferralFacts) {
    PlayerData::Instance();
    EXPECT_EQ(TovPlayerData::GetNonEmptyRefSource(), "Organic");
    struct Case {
        bool enabled;
        const char* source;
        const char* crossPromotion;
        bool deeplink;
    };
    // Only the second row has all that deeplink mode needs: the switch on, a source, and no
    // cross-promotion id. Each other row breaks one of these.
    for (Case c : {Case{true, "", "", false}, Case{true, "Ads", "", true}, Case{true, "Ads", "7", false},
                   Case{false, "Ads", "", false}}) {
        TovPlayerData::IsDeeplinkModeEnabled().Value = c.enabled;
        TovPlayerData::RefSource = c.source;
        TovPlayerData::CrossPromotionId = c.crossPromotion;
        EXPECT_EQ(TovPlayerData::IsDeeplinkMode(), c.deeplink) << c.source << "/" << c.crossPromotion;
    }
    EXPECT_EQ(TovPlayerData::GetNonEmptyRefSource(), "Ads");
    Restart();
    EXPECT_TRUE(TovPlayerData::RefSource.empty());
    // The last row left the switch off, so reading true here shows that Restart put it back.
    EXPECT_TRUE(TovPlayerData::IsDeeplinkModeEnabled().Value);
}

TEST_F(PlayerDataTest, PropertiesReachTheirRegistries) {
    Start();
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.InputSurfaceDistance(), 25);
    EXPECT_EQ(data.PlayerBulletArc(), 2.0f);
    EXPECT_EQ(data.HitPointModifier(), 1.0f);
    EXPECT_EQ(data.LevelRepeat(), -1);
    EXPECT_EQ(data.PlayerMovementSpeed(), 10.0f);
    // Three different values, so that a setter wired to another upgrade's key would show up below.
    data.SetFirePower(4);
    data.SetFireRate(5);
    data.SetCoinIncome(6);
    EXPECT_EQ(Tovane::Plugins::TovStats::PlayerStats::Get<int>("UpgradeFirePower"), 4);
    EXPECT_EQ(Tovane::Plugins::TovStats::PlayerStats::Get<int>("UpgradeFireRate"), 5);
    EXPECT_EQ(Tovane::Plugins::TovStats::PlayerStats::Get<int>("UpgradeCoinIncome"), 6);
    // Below the allowed range, so the write is clamped to -1.
    data.SetLevelRepeat(-9);
    EXPECT_EQ(data.LevelRepeat(), -1);
}

} // namespace
} // namespace StatStoreTests
