/*
 * The tests feed reachability values to the connection controller, either through an override that
 * it polls or by setting them directly, and check which events it raises and when waiting
 * callbacks run. The controller and the override are static, so their state outlasts a single test
 * object; restarting the engine is what clears them. Listeners are added and removed around each
 * test for the same reason.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stats/StatStoreTest.h"
#include "platform/core/Loop.h"
#include "platform/net/Reachability.h"
#include "runtime/connectivity/InternetConnectionController.h"

namespace StatStoreTests {
namespace {

using Engine::NetworkReachability;
using Engine::Reachability;
using Strings = std::vector<std::string>;
using Tovane::Services::InternetConnectionController;

/// Records "status true", "source false", ... in order.
class InternetConnectionTest : public StatStoreTest {
protected:
    void SetUp() override {
        StatStoreTest::SetUp();
        _status = InternetConnectionController::StatusChanged.Add(
            [this](bool on) { events.push_back(std::string("status ") + (on ? "true" : "false")); });
        _source = InternetConnectionController::ConnectionSourceChanged.Add(
            [this](bool on) { events.push_back(std::string("source ") + (on ? "true" : "false")); });
    }
    // The listeners capture this fixture, while the events are static and live on. They must be
    // removed before the object goes away, or a later event would call into a destroyed test.
    void TearDown() override {
        InternetConnectionController::StatusChanged.Remove(_status);
        InternetConnectionController::ConnectionSourceChanged.Remove(_source);
        StatStoreTest::TearDown();
    }

    Strings events;

private:
    // The handles returned by Add are kept because Remove needs them to find these listeners
    // again.
    Engine::Event<bool>::Handle _status = 0;
    Engine::Event<bool>::Handle _source = 0;
};

TEST_F(InternetConnectionTest, InitializeReadsTheReachabilityAtOnceAndPollsEverySecond) {
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionController::Initialize();
    EXPECT_TRUE(InternetConnectionController::HasConnection());
    // The source event comes before the status event. Its value is false on a local network and
    // true on a carrier network.
    EXPECT_EQ(events, Strings({"source false", "status true"}));

    events.clear();
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    // With a poll each second, 1.1 s is enough for the new override to be noticed once. Going from
    // local to carrier keeps the connection, so no status event is raised.
    Run(1.1);
    EXPECT_EQ(events, Strings({"source true"}));
    EXPECT_EQ(InternetConnectionController::InternetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);

    events.clear();
    Reachability::SetOverride(NetworkReachability::NotReachable);
    Run(1.1);
    // The source event is raised again with the same value, true, since the reachability changed;
    // it is true for everything but the local network, also when nothing is reachable.
    EXPECT_EQ(events, Strings({"source true", "status false"}));
    EXPECT_FALSE(InternetConnectionController::HasConnection());
}

TEST_F(InternetConnectionTest, WaitersRunOnceOnTheFirstRegain) {
    int runs = 0;
    // The controller starts disconnected, so this callback has to wait. The first change runs and
    // drops it, and the loss and second regain leave the count at 1.
    InternetConnectionController::DoAfterConnectionAvailable([&] { ++runs; });
    InternetConnectionController::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionController::SetInternetReachability(NetworkReachability::NotReachable);
    InternetConnectionController::SetInternetReachability(
        NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(runs, 1);

    // With a connection already present the callback runs at once, inside the call, which takes
    // the count to 2.
    InternetConnectionController::DoAfterConnectionAvailable([&] { ++runs; });
    EXPECT_EQ(runs, 2);

    InternetConnectionController::SetInternetReachability(NetworkReachability::NotReachable);
    int later = 0;
    InternetConnectionController::DoAfterConnectionAvailable([&] { ++later; });
    // Setting false while already disconnected is no regain, so the waiter stays in the queue
    // until the change to true below.
    InternetConnectionController::SetHasConnection(false);
    EXPECT_EQ(later, 0);
    InternetConnectionController::SetHasConnection(true);
    EXPECT_EQ(later, 1);
}

TEST_F(InternetConnectionTest, ANewStartBeginsDisconnectedWithoutOldWaitersOrOverride) {
    Reachability::SetOverride(NetworkReachability::NotReachable);
    int runs = 0;
    InternetConnectionController::DoAfterConnectionAvailable([&] { ++runs; });
    // The restart has to clear both the override and the waiting callback. Connecting afterwards
    // would otherwise run the old callback and raise the count to 1.
    Restart();
    EXPECT_FALSE(Reachability::Override());
    EXPECT_EQ(InternetConnectionController::InternetReachability(), NetworkReachability::NotReachable);
    InternetConnectionController::SetHasConnection(true);
    EXPECT_EQ(runs, 0);
}

TEST_F(InternetConnectionTest, AnOverrideSetByTheTeardownDoesNotReachTheNextEngine) {
    // The override is set while the engine is already shutting down, so it has to be cleared after
    // the ShuttingDown listeners have run, not before them.
    Engine::Loop::Instance().ShuttingDown.Add(
        [] { Reachability::SetOverride(NetworkReachability::NotReachable); });
    Restart();
    EXPECT_FALSE(Reachability::Override());
}

TEST(Reachability, TheOverrideWinsOverTheInterfaces) {
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Passing nullopt removes the override, which also keeps it from reaching later tests. The
    // result is compared with FromInterfaces and not with a fixed value, because it depends on the
    // network of the machine running the test.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::Current(), Reachability::FromInterfaces());
}

} // namespace
} // namespace StatStoreTests
