/*
 * Checks the handle types that reach a stat by its key, whether the handle is built in code,
 * filled in from a prefab or loaded as a stat asset. SetUp brings up both registries first,
 * because a handle holds only a key and looks to a registry for its value. The tests write through
 * the handle and read through PlayerData, which shows that both end at the same stat. Prefab and
 * asset tests write their own files under a root inside the test's data directory.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/ScriptableStatBase.h"
#include "core/stats/StatKeys.h"
#include "core/stats/StatStoreTest.h"
#include "core/stats/TempStats.h"
#include "core/stats/TovPlayerStat.h"
#include "core/stats/TovTempStat.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/reflection/Reflect.h"

namespace StatStoreTests {

/// A component that shows the coin balance through a handle set in data.
class CoinCounterView : public Engine::Behaviour {
public:
    // The names given here are the field names a prefab uses, so renaming one breaks the prefabs
    // that set it.
    template <class V> void Fields(V& v) {
        v("_coins", _coins);
        v("_crystals", _crystals);
    }
    Tovane::TovStats::Stats::TovIntegerStat _coins;
    Tovane::TovStats::TempStats::TovTempStat<int> _crystals;
};
// Registration lets a prefab name this component as its "type".
TOV_COMPONENT(CoinCounterView);

namespace {

using namespace Tovane::Plugins::TovStats;
using Game::Scripts::PlayerData;
namespace Scriptable = Game::Scripts::TovScriptableStats;

class HandlesTest : public StatStoreTest {
protected:
    void SetUp() override {
        // The base goes first, as the lines below rely on what it prepares, dataDir among it.
        StatStoreTest::SetUp();
        PlayerStats::Initialize(PlayerData::Instance().Stats);
        TempStats::Initialize(PlayerData::Instance().TmpStats);
        root = dataDir + "/assets";
        Engine::Resources::SetRoot(root);
    }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded straight away.
        std::ofstream(file) << text;
    }

    std::string root;
};

TEST_F(HandlesTest, APlayerHandleReadsWritesAndAnnouncesItsStat) {
    Tovane::TovStats::Stats::TovIntegerStat coins(StatKeys::PlayerCoin);
    int changes = 0;
    auto handle = coins.Changed().Add([&changes] { ++changes; });
    coins.SetValue(30);
    coins.SetValue(30);
    // Clamped to 0, which is still a change from 30. With the repeated 30 announcing nothing, the
    // three writes make two changes.
    coins.SetValue(-5);
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_EQ(PlayerData::Instance().PlayerCoin(), 0);
    EXPECT_EQ(changes, 2);
    coins.Changed().Remove(handle);
    coins.SetValue(1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(coins.ValueList().size(), 25u);
    // The shown name and the stored key may differ, as they do in this entry, so one cannot stand
    // in for the other.
    EXPECT_STREQ(coins.ValueList()[18].name, "IsFirstSession");
    EXPECT_STREQ(coins.ValueList()[18].key, "FirstSession");
}

TEST_F(HandlesTest, TheGenericTempHandleAloneReachesTheRunOnlyRegistry) {
    Tovane::TovStats::TempStats::TovTempStat<int> crystals(StatKeys::GainedCrystals);
    int changes = 0;
    crystals.Changed().Add([&changes] { ++changes; });
    crystals.SetValue(7);
    EXPECT_EQ(PlayerData::Instance().GainedCrystals(), 7);
    EXPECT_EQ(changes, 1);

    // Despite its name this type looks in the persistent registry: GainedCrystals is not found
    // there, while PlayerLevel is.
    Tovane::TovStats::TempStats::TovTempIntegerStat named(StatKeys::GainedCrystals);
    EXPECT_THROW(named.Value(), std::out_of_range);
    Tovane::TovStats::TempStats::TovTempIntegerStat persistent(StatKeys::PlayerLevel);
    EXPECT_EQ(persistent.Value(), 1);
}

TEST_F(HandlesTest, AHandleOfTheWrongKindFailsAsTheRegistryDoes) {
    // Building the handle checks nothing; the mismatch between float and the int stat comes out at
    // the first read. The log line is the one used for a missing key, so only the exception type
    // tells the two apart.
    Tovane::TovStats::Stats::TovFloatStat wrong(StatKeys::PlayerCoin);
    EXPECT_THROW(wrong.Value(), Models::InvalidCastException);
    EXPECT_TRUE(Logged("PlayerCoin does NOT exist in DefaultPlayerStats."));
}

TEST_F(HandlesTest, HandlesInComponentFieldsLoadFromPrefabs) {
    Write("prefabs/Counter.prefab", R"({"objects": [{"name": "Counter", "components": [
        {"type": "CoinCounterView", "fields": {"_coins": {"_statKey": "PlayerCoin"},
                                               "_crystals": {"_statKey": "GainedCrystals"}}}]}]})");
    auto* prefab = Engine::Resources::Load<Engine::GameObject>("prefabs/Counter");
    ASSERT_NE(prefab, nullptr);
    // The handles' keys have to survive the copy, since the test works on the instance and not on
    // the loaded prefab.
    Engine::GameObject* copy = Engine::Instantiate(prefab);
    auto* view = copy->GetComponent<CoinCounterView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_coins.StatKey(), "PlayerCoin");
    // The two writes end in different registries: the coins in the persistent one, the crystals in
    // the run-only one.
    view->_coins.SetValue(12);
    view->_crystals.SetValue(3);
    EXPECT_EQ(PlayerData::Instance().PlayerCoin(), 12);
    EXPECT_EQ(PlayerData::Instance().GainedCrystals(), 3);
}

TEST_F(HandlesTest, StatAssetsLoadFromStatFiles) {
    Write("stats/Coins.stat", R"({"type": "TovIntegerStat", "fields": {"_statKey": "PlayerCoin"}})");
    Write("stats/Sound.stat", R"({"type": "TovBoolStat", "fields": {"_statKey": "Sound"}})");
    // The path leaves out the ".stat" extension, and the asset takes its name from the file.
    auto* coins = Engine::Resources::Load<Scriptable::TovIntegerStat>("stats/Coins");
    auto* sound = Engine::Resources::Load<Scriptable::TovBoolStat>("stats/Sound");
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(coins->name(), "Coins");
    int changes = 0;
    coins->Changed().Add([&changes] { ++changes; });
    coins->SetValue(44);
    EXPECT_EQ(PlayerData::Instance().PlayerCoin(), 44);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(sound->Value());
}

TEST_F(HandlesTest, DamagedStatFilesAreRejectedWithOneError) {
    // In order: text that does not parse, no type, a type that is not accepted, a key that is not
    // a string, an unknown field, and an unknown member beside the fields. The last two show that
    // extra data is refused, not ignored.
    const char* files[] = {
        R"(not json)",
        R"({"fields": {"_statKey": "PlayerCoin"}})",
        R"({"type": "TovDoubleStat"})",
        R"({"type": "TovIntegerStat", "fields": {"_statKey": 5}})",
        R"({"type": "TovIntegerStat", "fields": {"key": "PlayerCoin"}})",
        R"({"type": "TovIntegerStat", "fields": {"_statKey": "PlayerCoin"}, "extra": 1})",
    };
    int index = 0;
    for (const char* text : files) {
        std::string path = "stats/Bad" + std::to_string(index++);
        Write(path + ".stat", text);
        // Cleared for each file, so that the count below belongs to this file alone.
        console.Clear();
        EXPECT_EQ(Engine::Resources::Load(path), nullptr) << text;
        EXPECT_EQ(On(Engine::LogChannel::Error).size(), 1u) << text;
    }
}

} // namespace
} // namespace StatStoreTests
