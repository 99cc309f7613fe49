/*
 * Checks that the reads PlayerData keeps for speed never go stale. One test changes the same stat
 * by five routes and reads it back through PlayerData and through the fire-rate formula built on
 * it. The other reads before any registry exists, then with the usual registries, then after
 * different dictionaries have replaced them. StartUp must run before a kept read can succeed.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/RangedStats.h"
#include "core/stats/StatKeys.h"
#include "core/stats/StatStoreTest.h"
#include "core/stats/TempStats.h"
#include "core/stats/TovPlayerStat.h"
#include "core/upgrades/UpgradeEffects.h"
#include "platform/prefs/PlayerPrefs.h"

namespace StatStoreTests {
namespace {

using namespace Tovane::Plugins::TovStats;
using Game::Scripts::PlayerData;

class CachedStatTest : public StatStoreTest {
protected:
    static PlayerData& Data() { return PlayerData::Instance(); }
    void StartUp() {
        PlayerStats::Initialize(Data().Stats);
        TempStats::Initialize(Data().TmpStats);
    }
};

// The player data keeps the stats read every frame: whatever way a stat is written, the next read
// sees it.
TEST_F(CachedStatTest, KeptReadsFollowEveryWayAStatIsWritten) {
    StartUp();
    ASSERT_EQ(Data().FireRate(), 1);
    // At level 1 the rate is 2.5 + 0.2 * 1 = 2.7 shots per second.
    ASSERT_FLOAT_EQ(Game::Scripts::UpgradeEffects::ShotsPerSecond(), 2.7f);
    struct Case {
        const char* writer;
        std::function<void(int)> write;
    };
    // Each entry goes in at a different layer, so a kept value refreshed only by PlayerData's own
    // setter would fail from the second row on.
    const Case cases[] = {
        {"player data", [](int v) { Data().SetFireRate(v); }},
        {"registry", [](int v) { PlayerStats::Set<int>(StatKeys::UpgradeFireRate, v); }},
        {"stat object", [](int v) { PlayerStats::GetStat(StatKeys::UpgradeFireRate).Set<int>(v); }},
        {"handle",
         [](int v) { Tovane::TovStats::Stats::TovIntegerStat(StatKeys::UpgradeFireRate).SetValue(v); }},
        {"store loaded again",
         [](int v) {
             // This changes the store underneath the registry; the stat itself takes the value
             // only when it is populated again on the next line.
             Engine::PlayerPrefs::SetInt(StatKeys::UpgradeFireRate, v);
             PlayerStats::PopulateFromPlayerPrefs(StatKeys::UpgradeFireRate);
         }},
    };
    int level = 1;
    for (const Case& c : cases) {
        // The levels run from 2 to 6, so no writer repeats the value before it and a stale read
        // cannot pass by chance.
        ++level;
        c.write(level);
        EXPECT_EQ(Data().FireRate(), level) << c.writer;
        EXPECT_FLOAT_EQ(Game::Scripts::UpgradeEffects::ShotsPerSecond(),
                        2.5f + 0.2f * static_cast<float>(level))
            << c.writer;
    }

    // The player level picks the fire-rate factor: crossing the cap changes the rate at once.
    Data().SetPlayerLevel(20);
    // The level is still 6, so the smaller factor gives 2.5 + 0.6 = 3.1 where the earlier one gave
    // 3.7.
    EXPECT_FLOAT_EQ(Game::Scripts::UpgradeEffects::ShotsPerSecond(), 2.5f + 0.1f * static_cast<float>(level));

    Data().SetSound(false);
    EXPECT_FALSE(Data().Sound());
    TempStats::Set<float>(StatKeys::PlayerMovementSpeed, 14.0f);
    EXPECT_FLOAT_EQ(Data().PlayerMovementSpeed(), 14.0f);
}

TEST_F(CachedStatTest, AKeptReadFailsUntilTheRegistryIsThereAndThenReadsTheNewRegistry) {
    EXPECT_THROW(Data().FireRate(), std::out_of_range);
    // The second read must fail as well: a failed lookup may not be kept as if it had found a
    // value.
    EXPECT_THROW(Data().FireRate(), std::out_of_range);
    EXPECT_TRUE(Logged("[PlayerStats] : UpgradeFireRate does NOT exist in DefaultPlayerStats."));

    StartUp();
    EXPECT_EQ(Data().FireRate(), 1);
    EXPECT_FLOAT_EQ(Data().PlayerMovementSpeed(), 10.0f);

    // Another declaration handed to the registries takes the place of the first.
    StatDictionary other;
    other.Add(StatKeys::UpgradeFireRate, std::make_shared<Models::IntStat>(1, 100, 9));
    StatDictionary otherTemporary;
    otherTemporary.Add(StatKeys::PlayerMovementSpeed,
                       std::make_shared<Models::FloatStat>(0.0f, 100.0f, 3.0f));
    // The first start stored its defaults under these keys, and a stored value wins over a
    // declared default. Without the wipe FireRate would read 1 again, not 9.
    Engine::PlayerPrefs::DeleteAll();
    PlayerStats::Initialize(other);
    TempStats::Initialize(otherTemporary);
    EXPECT_EQ(Data().FireRate(), 9);
    EXPECT_FLOAT_EQ(Data().PlayerMovementSpeed(), 3.0f);
    // The level was readable a moment ago, but the new dictionary does not declare it, so nothing
    // from the old registry may answer.
    EXPECT_THROW(Data().PlayerLevel(), std::out_of_range);
    // Back to the player data's own before the dictionaries above go.
    StartUp();
}

} // namespace
} // namespace StatStoreTests
