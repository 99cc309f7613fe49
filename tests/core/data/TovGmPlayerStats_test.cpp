/*
 * Checks that work queued before the stats module exists runs in order during its construction,
 * that later work runs at once, and that stats are read from the device with or without a
 * connection.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/data/TovGmPlayerStats.h"
#include "core/stats/StatStoreTest.h"
#include "platform/net/Reachability.h"
#include "runtime/connectivity/InternetConnectionController.h"

namespace StatStoreTests {
namespace {

using Game::Scripts::PlayerData;
using Tovane::GameMaster::TovGmPlayerStats;

class TovGmPlayerStatsTest : public StatStoreTest {};

TEST_F(TovGmPlayerStatsTest, QueuedWorkRunsOnceTheRegistriesAreUp) {
    std::vector<std::string> order;
    // Reading the level inside the callback proves the registries are usable by then; the 1 in
    // "load 1" is the default level.
    TovGmPlayerStats::DoAfterInitialized(
        [&] { order.push_back("load " + std::to_string(PlayerData::Instance().PlayerLevel())); });
    TovGmPlayerStats::DoAfterInitialized([&] { order.push_back("second"); });
    EXPECT_FALSE(TovGmPlayerStats::IsInitialized());
    TovGmPlayerStats playerStats;
    EXPECT_TRUE(TovGmPlayerStats::IsInitialized());
    EXPECT_EQ(order, (std::vector<std::string>{"load 1", "second"}));
    EXPECT_EQ(PlayerData::Instance().GainedCrystals(), 0);
    // With the module up there is no waiting: the callback has run before the call returns.
    TovGmPlayerStats::DoAfterInitialized([&] { order.push_back("now"); });
    EXPECT_EQ(order.back(), "now");
    EXPECT_TRUE(Logged(
        "[TovGmRemoteSettings] : There is NO internet connection! Player stats are read from the device."));
}

TEST_F(TovGmPlayerStatsTest, WithConnectivityThereIsNoWarningAndTheStatsStillComeFromTheDevice) {
    // 33 differs from the default of 0, so reading it back shows that the value came from the
    // file.
    WriteFile({{"PlayerCoin", {{"int", 33}}}});
    // The override and the controller are both in place before the module is built, so that it
    // finds a connection when it starts.
    Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Tovane::Services::InternetConnectionController::Initialize();
    TovGmPlayerStats playerStats;
    EXPECT_FALSE(Logged("There is NO internet connection!"));
    EXPECT_EQ(PlayerData::Instance().PlayerCoin(), 33);
}

} // namespace
} // namespace StatStoreTests
