/*
 * Checks the persistent registry against its store: what a first start writes, what a later start
 * loads, and how bad data and bad calls are handled. Initialize goes through a dictionary of
 * stats; a key with a stored value is loaded and a key without one is stored with its default. Set
 * changes the stat in memory, SaveDirtyStats hands changed stats to the store, and Step or Run
 * lets them reach the place Stored reads from. Tests that span two launches save, call Restart and
 * initialize again, often with other defaults so that the source of a value is plain.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/stats/BoolStat.h"
#include "core/stats/DateStat.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/RangedStats.h"
#include "core/stats/StatKeys.h"
#include "core/stats/StatStoreTest.h"
#include "core/stats/StringStat.h"
#include "core/stats/TempStats.h"

namespace StatStoreTests {
namespace {

using namespace Tovane::Plugins::TovStats;
using namespace Tovane::Plugins::TovStats::Models;
using Engine::DateTime;
using Engine::Json;
using Game::Scripts::PlayerData;

constexpr int IntMax = std::numeric_limits<int>::max();

/// A kind the store cannot keep.
class DoubleStat final : public BaseStat {
public:
    // The reported type is what the store refuses, and its name turns up in the exception text
    // checked further down.
    StatType GetStatType() const override { return StatType::Of<double>(); }
    std::string ValueText() const override { return "0"; }

protected:
    std::any GetValue() const override { return 0.0; }
    bool SetValue(const std::any&) override { return false; }
};

class PlayerStatsTest : public StatStoreTest {
protected:
    // The registry's load and save messages are debug lines, so a test that looks for them must
    // call this before the action that logs them.
    void ShowDebugLines() { PlayerStats::Log.DebugLevel = Tovane::Logging::DebugLevels::Debug; }
};

TEST_F(PlayerStatsTest, FirstStartWritesEveryRegisteredKeyWithItsDefault) {
    PlayerStats::Initialize(PlayerData::Instance().Stats);
    Step();
    // An entry holds one member, whose name is the kind and whose value is the stat's value.
    EXPECT_EQ(Stored("PlayerCoin"), Json::parse(R"({"int": 0})"));
    EXPECT_EQ(Stored("UpgradeFirePower"), Json::parse(R"({"int": 1})"));
    EXPECT_EQ(Stored("LevelRepeat"), Json::parse(R"({"int": -1})"));
    EXPECT_EQ(Stored("Sound"), Json::parse(R"({"bool": true})"));
    EXPECT_EQ(Stored("TutorialCompleted"), Json::parse(R"({"bool": false})"));
    EXPECT_EQ(Stored("PlayerBulletArc"), Json::parse(R"({"float": 2.0})"));
    EXPECT_EQ(Stored("AdjustId"), Json::parse(R"({"string": ""})"));
    EXPECT_TRUE(Stored("LastActiveAt").contains("long"));
    // Walks the whole declaration, so a newly added stat is covered without a change here.
    for (const auto& [key, stat] : PlayerData::Instance().Stats)
        EXPECT_FALSE(Stored(key).is_null()) << key;
    // Run-only stats are declared in TmpStats, which this registry was never given.
    EXPECT_TRUE(Stored("GainedCrystals").is_null());
}

TEST_F(PlayerStatsTest, SecondStartLoadsStoredValuesEvenWhenDefaultsChanged) {
    StatDictionary first;
    first.Add("Coins", std::make_shared<IntStat>(0, IntMax, 0));
    first.Add("Arc", std::make_shared<FloatStat>(0.0f, 10.0f, 2.0f));
    first.Add("Name", std::make_shared<StringStat>("a"));
    first.Add("Muted", std::make_shared<BoolStat>(false));
    first.Add("Big", std::make_shared<LongStat>(0, std::numeric_limits<std::int64_t>::max(), 0));
    PlayerStats::Initialize(first);
    PlayerStats::Set<int>("Coins", 120);
    PlayerStats::Set<float>("Arc", 3.5f);
    PlayerStats::Set<std::string>("Name", "zed");
    PlayerStats::Set<bool>("Muted", true);
    // 2 to the 40th does not fit in 32 bits, so a path that narrowed the value to int would lose
    // it.
    PlayerStats::Set<std::int64_t>("Big", 1LL << 40);
    // Without this the new values would exist only in memory when Restart drops them.
    PlayerStats::SaveDirtyStats();
    Restart();

    ShowDebugLines();
    StatDictionary second;
    // The default of 50 differs from the stored 120, so the read below shows which of them won.
    second.Add("Coins", std::make_shared<IntStat>(0, IntMax, 50));
    second.Add("Arc", std::make_shared<FloatStat>(0.0f, 10.0f, 9.0f));
    second.Add("Name", std::make_shared<StringStat>("other"));
    second.Add("Muted", std::make_shared<BoolStat>(false));
    second.Add("Big", std::make_shared<LongStat>(0, std::numeric_limits<std::int64_t>::max(), 7));
    PlayerStats::Initialize(second);
    EXPECT_EQ(PlayerStats::Get<int>("Coins"), 120);
    EXPECT_EQ(PlayerStats::Get<float>("Arc"), 3.5f);
    EXPECT_EQ(PlayerStats::Get<std::string>("Name"), "zed");
    EXPECT_TRUE(PlayerStats::Get<bool>("Muted"));
    EXPECT_EQ(PlayerStats::Get<std::int64_t>("Big"), 1LL << 40);
    // A stored entry carries no bounds, so these are the ones just declared.
    EXPECT_EQ(PlayerStats::GetMin<int>("Coins"), 0);
    EXPECT_EQ(PlayerStats::GetMax<float>("Arc"), 10.0f);
    // The texts are matched exactly: bools print as "True", and the line for a long writes "key"
    // with a small letter.
    EXPECT_TRUE(Logged("[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value 120 with Key Coins Loaded"));
    EXPECT_TRUE(Logged("[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value 3.5 with Key Arc Loaded"));
    EXPECT_TRUE(Logged("[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value True with Key Muted Loaded"));
    EXPECT_TRUE(
        Logged("[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Value 1099511627776 with key Big Loaded"));
}

TEST_F(PlayerStatsTest, LastActiveAtRoundTripsWithTheWidestBounds) {
    // A whole second, so that the logged text, which stops at seconds, shows the full value.
    DateTime when(2023, 11, 2, 13, 45, 10, Engine::DateTimeKind::Utc);
    PlayerStats::Initialize(PlayerData::Instance().Stats);
    PlayerStats::Set<DateTime>(StatKeys::LastActiveAt, when);
    PlayerStats::SaveDirtyStats();
    Step();
    EXPECT_EQ(Stored("LastActiveAt"), (Json{{"long", when.Ticks()}}));
    Restart();

    ShowDebugLines();
    StatDictionary stats;
    // The default lies five days after the stored date and Min one day after it. Either a clamp to
    // these bounds or a fall back to the default would therefore change the result.
    auto narrow = std::make_shared<DateStat>(when.AddDays(5).Ticks());
    narrow->Min = when.AddDays(1).Ticks();
    stats.Add(StatKeys::LastActiveAt, narrow);
    PlayerStats::Initialize(stats);
    EXPECT_EQ(PlayerStats::Get<DateTime>(StatKeys::LastActiveAt).Ticks(), when.Ticks());
    auto& loaded = dynamic_cast<DateStat&>(PlayerStats::GetStat(StatKeys::LastActiveAt));
    // Loading a date replaces the declared bounds with 0 and the largest tick count, which is why
    // the earlier date was accepted.
    EXPECT_EQ(loaded.Min, 0);
    EXPECT_EQ(loaded.Max, DateTime::MaxTicks);
    EXPECT_TRUE(Logged("[PopulateFromPlayerPrefs]: Value 2023-11-02T13:45:10 with key LastActiveAt Loaded"));
}

TEST_F(PlayerStatsTest, DatesInTheBinaryFormAreDecodedAndSavedBackAsTicks) {
    DateTime utc(2022, 3, 4, 5, 6, 7, Engine::DateTimeKind::Utc);
    DateTime local = DateTime(2021, 8, 9, 10, 11, 12, Engine::DateTimeKind::Local);
    // These two checks make sure the samples fit the test. The binary form keeps the kind in the
    // top bits, which puts UTC above the largest tick count and local below zero, so neither can
    // pass for plain ticks.
    ASSERT_GT(utc.ToBinary(), DateTime::MaxTicks);
    ASSERT_LT(local.ToBinary(), 0);
    WriteFile({{"Utc", {{"long", utc.ToBinary()}}}, {"Local", {{"long", local.ToBinary()}}}});
    ShowDebugLines();
    StatDictionary stats;
    stats.Add("Utc", std::make_shared<DateStat>());
    stats.Add("Local", std::make_shared<DateStat>());
    PlayerStats::Initialize(stats);

    EXPECT_EQ(PlayerStats::Get<DateTime>("Utc").Ticks(), utc.Ticks());
    // The local date returns with the ticks it had, not shifted to UTC.
    EXPECT_EQ(PlayerStats::Get<DateTime>("Local").Ticks(), local.Ticks());
    EXPECT_TRUE(
        Logged("[DEBUG] [PlayerStats] [PopulateFromPlayerPrefs]: Incoming value was saved as Binary"));

    // One second more makes this stat dirty; "Local" is left alone on purpose for the comparison
    // below.
    PlayerStats::Set<DateTime>("Utc", utc.AddSeconds(1));
    PlayerStats::SaveDirtyStats();
    Step();
    EXPECT_EQ(Stored("Utc"), (Json{{"long", utc.AddSeconds(1).Ticks()}}));
    // Loading alone does not convert the stored form: an unchanged date keeps its binary value
    // until something writes it.
    EXPECT_EQ(Stored("Local"), (Json{{"long", local.ToBinary()}}));
}

TEST_F(PlayerStatsTest, StoredDataNoDateHasKeepsTheDefault) {
    // Kind bits of UTC with ticks beyond the largest date.
    std::int64_t impossible = (std::int64_t{1} << 62) | (DateTime::MaxTicks + 1);
    // With the kind bits removed, the value is one tick past the largest date, so decoding must
    // fail and the default of 12345 ticks stay.
    WriteFile({{"When", {{"long", impossible}}}});
    StatDictionary stats;
    stats.Add("When", std::make_shared<DateStat>(12345));
    PlayerStats::Initialize(stats);
    EXPECT_EQ(PlayerStats::Get<DateTime>("When").Ticks(), 12345);
    EXPECT_TRUE(Logged("is not a date; the default is kept"));
}

TEST_F(PlayerStatsTest, AKindTheStoreCannotKeepStopsInitialization) {
    // The first pass takes the route for a key with no stored value, the second the route for a
    // stored one. Both have to refuse the kind.
    for (bool stored : {false, true}) {
        if (stored) {
            Restart();
            // Written after Restart and before Initialize, so that the new launch finds the entry
            // when it loads.
            WriteFile({{"Ratio", {{"string", "0.5"}}}});
        }
        StatDictionary stats;
        stats.Add("Before", std::make_shared<IntStat>(0, 9, 3));
        // Placed between two good stats to show where initialization stops.
        stats.Add("Ratio", std::make_shared<DoubleStat>());
        stats.Add("After", std::make_shared<IntStat>(0, 9, 4));
        try {
            PlayerStats::Initialize(stats);
            ADD_FAILURE() << "initialized with a double stat";
        } catch (const InvalidCastException& error) {
            // The space at the end is part of the message.
            EXPECT_STREQ(error.what(), "Wrong Type double in default player data dictionary ");
        }
        Step();
        // Stats handled before the failure stay stored and later ones are not reached. The order
        // is that of the Add calls: by key, "After" would have come before "Before".
        EXPECT_FALSE(Stored("Before").is_null());
        EXPECT_TRUE(Stored("After").is_null());
    }
}

TEST_F(PlayerStatsTest, RegistryFailuresAreLoggedAndRaisedToTheCaller) {
    const std::string missing = "GainedCrystals does NOT exist in DefaultPlayerStats.";
    // Before Initialize even a key that PlayerData declares is unknown.
    EXPECT_THROW(PlayerStats::Get<int>(StatKeys::PlayerCoin), std::out_of_range);
    EXPECT_TRUE(Logged("[PlayerStats] : PlayerCoin does NOT exist in DefaultPlayerStats."));

    PlayerData& data = PlayerData::Instance();
    PlayerStats::Initialize(data.Stats);
    TempStats::Initialize(data.TmpStats);
    // Both failures can log the same sentence, so the console is emptied before each check to keep
    // an older line from satisfying it.
    console.Clear();
    EXPECT_THROW(PlayerStats::Get<int>(StatKeys::GainedCrystals), std::out_of_range);
    EXPECT_TRUE(Logged(missing));
    console.Clear();
    // The key exists but holds an int. The log still says it does not exist; the exception type is
    // what separates a wrong kind from a missing key.
    EXPECT_THROW(PlayerStats::Set<float>(StatKeys::PlayerCoin, 1.0f), InvalidCastException);
    EXPECT_TRUE(Logged("PlayerCoin does NOT exist in DefaultPlayerStats."));

    console.Clear();
    EXPECT_THROW(TempStats::Get<int>(StatKeys::PlayerCoin), std::out_of_range);
    EXPECT_THROW(TempStats::Get<float>(StatKeys::GainedCrystals), InvalidCastException);
    // The run-only registry raises on a failed Get without logging, while its Set, just below,
    // logs as well.
    EXPECT_TRUE(console.lines().empty());
    EXPECT_THROW(TempStats::Set<float>(StatKeys::GainedCrystals, 1.0f), InvalidCastException);
    EXPECT_TRUE(Logged(missing));
    // Bounds are typed like the value, so asking for an int stat's minimum as a float fails too.
    EXPECT_THROW(PlayerStats::GetMin<float>(StatKeys::PlayerCoin), InvalidCastException);
}

TEST_F(PlayerStatsTest, TemporaryStatsAreNeverStored) {
    PlayerData& data = PlayerData::Instance();
    PlayerStats::Initialize(data.Stats);
    TempStats::Initialize(data.TmpStats);
    data.SetGainedCrystals(40);
    data.SetDragTime(1.5f);
    EXPECT_EQ(data.GainedCrystals(), 40);
    EXPECT_EQ(TempStats::GetMax<int>(StatKeys::GainedCrystals), IntMax);
    PlayerStats::SaveDirtyStats();
    // After the explicit save this gives the periodic one its chance, so neither way may write a
    // run-only stat.
    Run(16);
    EXPECT_TRUE(Stored("GainedCrystals").is_null());
    EXPECT_TRUE(Stored("DragTime").is_null());
}

TEST_F(PlayerStatsTest, StoredValuesOfTheWrongKindOrRangeAreHandledWithoutLosingValidOnes) {
    // One entry of each sort: a wrong kind, a value below the minimum, a valid one, and a key that
    // no stat declares.
    WriteFile({{"PlayerCoin", {{"string", "lots"}}},
               {"UpgradeFirePower", {{"int", 0}}},
               {"PlayerLevel", {{"int", 12}}},
               {"settings", {{"string", "{}"}}}});
    PlayerStats::Initialize(PlayerData::Instance().Stats);
    PlayerData& data = PlayerData::Instance();
    // A string cannot fill an int stat, so the default of 0 stands.
    EXPECT_EQ(data.PlayerCoin(), 0);
    EXPECT_EQ(data.FirePower(), 0); // loaded as stored, not clamped
    EXPECT_EQ(data.PlayerLevel(), 12);
    // Writing the 0 it already holds still has an effect: the value is clamped to 1 first, which
    // differs from 0, so the stat changes and is saved.
    data.SetFirePower(0); // the next write clamps
    EXPECT_EQ(data.FirePower(), 1);
    PlayerStats::SaveDirtyStats();
    Step();
    EXPECT_EQ(Stored("PlayerLevel"), (Json{{"int", 12}}));
    EXPECT_EQ(Stored("UpgradeFirePower"), (Json{{"int", 1}}));
    // Saving leaves entries the registry does not know as they were, so other users of the store
    // keep their data.
    EXPECT_EQ(Stored("settings"), (Json{{"string", "{}"}}));
}

TEST_F(PlayerStatsTest, DirtySavesAreLoggedAndClearTheFlag) {
    ShowDebugLines();
    PlayerStats::Initialize(PlayerData::Instance().Stats);
    PlayerStats::Set<int>(StatKeys::PlayerCoin, 9);
    PlayerStats::SaveDirtyStats();
    // A cleared flag keeps the next save from writing the same value again.
    EXPECT_FALSE(PlayerStats::GetStat(StatKeys::PlayerCoin).IsDirty());
    EXPECT_TRUE(Logged("[DEBUG] [PlayerStats] [SaveToPlayerPrefs]: Value 9 with Key PlayerCoin Saved"));
    // This tag appears although the save was called directly, and the two spaces after the colon
    // belong to the text.
    EXPECT_TRUE(Logged("[DEBUG] [PlayerStats] [SaveTimerCoroutine]:  PlayerCoin stat saved as int"));
}

} // namespace
} // namespace StatStoreTests
