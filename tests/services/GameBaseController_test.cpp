/*
 * Checks how GameBaseController turns the engine's pause, focus and quit messages, and its own
 * initialized flag, into class-wide events, and when it stores the time the player was last
 * active. The fixture writes each raised event as a short text into one list, so a test compares
 * both which events came and in what order. Messages enter through the engine loop, as on a
 * device, while the flag is set directly. The stat store is brought up before the controller is
 * created; a second, smaller fixture leaves that step out on purpose.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatStoreTest.h"
#include "platform/core/GameObject.h"
#include "platform/system/DateTime.h"
#include "services/GameBaseController.h"

namespace StatStoreTests {
namespace {

using Engine::DateTime;
using Strings = std::vector<std::string>;
using Tovane::Data::TovPlayerData;
using Tovane::Services::GameBaseController;

/// A controller on the root object, the stat store up, and its class-wide events recorded.
class GameBaseControllerTest : public StatStoreTest {
protected:
    void SetUp() override {
        StatStoreTest::SetUp();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(Game::Scripts::PlayerData::Instance().Stats);
        controller = Engine::GameObject::Create("Game")->AddComponent<GameBaseController>();
        handles[0] = GameBaseController::Initialized.Add([this](bool v) { Record("initialized", v); });
        handles[1] = GameBaseController::PauseStateChanged.Add([this](bool v) { Record("pause", v); });
        handles[2] = GameBaseController::FocusStateChanged.Add([this](bool v) { Record("focus", v); });
        quit = GameBaseController::ApplicationQuit.Add([this] { events.push_back("quit"); });
    }
    // The handlers capture this fixture while the events belong to the class, so each is removed
    // by its handle before the base fixture tears down.
    void TearDown() override {
        GameBaseController::Initialized.Remove(handles[0]);
        GameBaseController::PauseStateChanged.Remove(handles[1]);
        GameBaseController::FocusStateChanged.Remove(handles[2]);
        GameBaseController::ApplicationQuit.Remove(quit);
        StatStoreTest::TearDown();
    }

    void Record(const char* name, bool value) {
        events.push_back(std::string(name) + (value ? " true" : " false"));
    }

    GameBaseController* controller = nullptr;
    Strings events;
    Engine::Event<bool>::Handle handles[3] = {};
    Engine::Event<>::Handle quit = 0;
};

// The flag starts as false, so setting false is no change, and the second true repeats the first:
// three calls leave one event.
TEST_F(GameBaseControllerTest, IsInitializedRaisesOnlyOnChange) {
    controller->SetIsInitialized(false);
    controller->SetIsInitialized(true);
    controller->SetIsInitialized(true);
    EXPECT_EQ(events, Strings({"initialized true"}));
}

// Waiters belong to one controller although the event they hear is shared by the class, so a
// raised true must be checked against the controller's own flag.
TEST_F(GameBaseControllerTest, WaitersRunOnceWhenThisControllerIsInitialized) {
    Strings order;
    controller->DoAfterInitialized([&] { order.push_back("first"); });
    controller->DoAfterInitialized([&] { order.push_back("second"); });
    GameBaseController::Initialized.Raise(false);
    GameBaseController::Initialized.Raise(true); // another controller's raising: this one is not initialized
    EXPECT_TRUE(order.empty());
    controller->SetIsInitialized(true);
    EXPECT_EQ(order, Strings({"first", "second"}));
    // Once the flag is set there is nothing to wait for: the action runs inside the call, which is
    // why it is already last in the list.
    controller->DoAfterInitialized([&] { order.push_back("now"); });
    EXPECT_EQ(order.back(), "now");
    // A further raising must not run the waiters again, so the list stays at three entries.
    GameBaseController::Initialized.Raise(true);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(GameBaseControllerTest, WaitersOfADestroyedControllerAreDropped) {
    int runs = 0;
    controller->DoAfterInitialized([&] { ++runs; });
    // The second controller raises the same class-wide event, so a waiter that outlived its own
    // controller would run there and be counted.
    Engine::Object::DestroyImmediate(controller->gameObject());
    auto* other = Engine::GameObject::Create("Other")->AddComponent<GameBaseController>();
    other->SetIsInitialized(true);
    EXPECT_EQ(runs, 0);
}

TEST_F(GameBaseControllerTest, APauseBeforeInitializationStoresLastActiveAtButRaisesNothing) {
    // The old date makes a write visible: a stored current time is at or after the moment taken
    // here, while an untouched value stays in the year 2000.
    TovPlayerData::SetLastActiveAt(DateTime(2000, 1, 1));
    DateTime before = DateTime::UtcNow();
    loop().SendApplicationPause(true);
    loop().SendApplicationFocus(false);
    EXPECT_TRUE(events.empty());
    EXPECT_GE(TovPlayerData::LastActiveAt().Ticks(), before.Ticks());

    // Coming back from a pause stores nothing, so the planted date has to survive.
    TovPlayerData::SetLastActiveAt(DateTime(2000, 1, 1));
    loop().SendApplicationPause(false);
    EXPECT_EQ(TovPlayerData::LastActiveAt(), DateTime(2000, 1, 1));
}

TEST_F(GameBaseControllerTest, OnceInitializedPauseAndFocusAreAnnounced) {
    controller->SetIsInitialized(true);
    // Setting the flag recorded an event of its own; clearing leaves just the ones caused by the
    // messages below.
    events.clear();
    loop().SendApplicationPause(true);
    loop().SendApplicationFocus(false);
    loop().SendApplicationFocus(true);
    loop().SendApplicationPause(false);
    EXPECT_EQ(events, Strings({"pause true", "focus false", "focus true", "pause false"}));
}

// The controller is not initialized here. Unlike pause and focus, quit is still announced.
TEST_F(GameBaseControllerTest, QuitStoresLastActiveAtAndIsAlwaysAnnounced) {
    TovPlayerData::SetLastActiveAt(DateTime(2000, 1, 1));
    DateTime before = DateTime::UtcNow();
    loop().SendApplicationQuit();
    EXPECT_EQ(events, Strings({"quit"}));
    EXPECT_GE(TovPlayerData::LastActiveAt().Ticks(), before.Ticks());
}

class GameBaseControllerWithoutStats : public StatStoreTest {};

TEST_F(GameBaseControllerWithoutStats, APauseBeforeTheStatStoreIsUpDoesNotThrow) {
    Engine::GameObject::Create("Game")->AddComponent<GameBaseController>();
    EXPECT_NO_THROW(loop().SendApplicationPause(true));
    EXPECT_NO_THROW(loop().SendApplicationQuit());
}

} // namespace
} // namespace StatStoreTests
