/*
 * Starts the whole headless game against a local backend process and checks that it registers,
 * reports its session and stays playable when the backend fails. Faults are given on the command
 * line for a backend that is bad from the start, or posted to it while a run is going on. Two
 * clocks are involved: the game advances by manual frames, while the backend answers in real time,
 * and StepUntil keeps them together. Results are read from the game's state, from the autoplay
 * player's run reports and from the requests in the backend's database.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/AutoplayPlayer.h"
#include "app/HeadlessGame.h"
#include "app/TempFolder.h"
#include "backend/TovGm.h"
#include "core/data/AppSettings.h"
#include "core/data/GameConfig.h"
#include "platform/core/Loop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "support/EngineTest.h"
#include "tools/devbackend/DevBackendProcess.h"

namespace StartUpTests {
namespace {

using Tovane::GameMaster::TovGm;

/// The headless game started through its start-up against a local backend on a free port.
class StartUpAgainstDevBackendTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        // The game is unloaded while the engine beneath it still exists. The backend is a member
        // and outlives this call, so it is still running during the unload.
        game.Unload();
        EngineTest::TearDown();
    }

    /// Starts the backend with these arguments, points the game at it and loads the game.
    void StartBackendAndGame(const std::vector<std::string>& arguments = {}) {
        // The process comes first because its port is part of the URL. URL and reachability are
        // set before the game loads, so no request can go elsewhere, and the override makes the
        // result independent of the machine's own network.
        backend = std::make_unique<DevBackendTests::DevBackendProcess>(database, arguments);
        Tovane::Data::AppSettings::SetBackendUrl("http://127.0.0.1:" + std::to_string(backend->port()));
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_TRUE(game.Load());
        StepFrames(1);
        game.Initialize();
    }

    /// Runs frames of the manual clock until done; waits in real time only while a request is out.
    /// False after realSeconds.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 30) {
        // The limit is in real time, so a condition that never comes true ends the wait however
        // fast the frames run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The player's input has to be in place before the frame that reads it.
            if (bot) bot->BeforeFrame();
            StepFrames(1);
            // Without this pause the manual clock would race through many seconds of game time
            // before a real answer could arrive. With no request out, frames run at full speed.
            if (Engine::HttpClient::activeCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool AtMainMenu() { return App::AutoplayPlayer::ActivePanel() == "MainMenuPanel"; }

    std::vector<DevBackendTests::StoredRequest> Stored(const std::string& path) const {
        // The database is opened anew at each call, so a condition that calls this repeatedly sees
        // requests stored since the last look.
        return DevBackendTests::DatabaseFile(database).Requests(path);
    }

    /// Lets the autoplay player play runs until it has reported count of them.
    bool Play(std::size_t count) {
        // A new player starts with no reports, so count covers the runs from this call on. The
        // result is false if they take more than 120 real seconds.
        bot = std::make_unique<App::AutoplayPlayer>(game, 1.0f, 5);
        return StepUntil([&] { return bot->Reports().size() >= count; }, 120);
    }

    // Members are destroyed from the bottom up: the player before the game it refers to, and the
    // backend before the folder that holds its database.
    AppTests::TempFolder folder;
    std::string database = folder.path() + "/backend.sqlite";
    std::unique_ptr<DevBackendTests::DevBackendProcess> backend;
    App::HeadlessGame game;
    std::unique_ptr<App::AutoplayPlayer> bot;
};

TEST_F(StartUpAgainstDevBackendTest, TheGameRegistersWithTheBackendAndReachesTheMainMenuWithItsSettings) {
    StartBackendAndGame();
    ASSERT_TRUE(StepUntil([&] { return TovGm::IsInitialized() && AtMainMenu(); }));
    const auto initialize = Stored("/tracker/initialize");
    // Exactly one request shows that a successful start isn't repeated.
    ASSERT_EQ(initialize.size(), 1u);
    EXPECT_NE(initialize[0].fields.find(R"(["gameId","14"])"), std::string::npos) << initialize[0].fields;
    EXPECT_EQ(Game::Scripts::GameConfig::Instance().RemoteGameSettings.FacebookId(),
              std::optional<std::string>("100000000000001"));
}

TEST_F(StartUpAgainstDevBackendTest, TenLevelsPlayedAgainstItEndWithTheSessionReported) {
    StartBackendAndGame();
    ASSERT_TRUE(StepUntil([&] { return TovGm::IsInitialized() && AtMainMenu(); }));
    ASSERT_TRUE(Play(10));
    // Pausing the application makes the game report the end of its session. Frames must go on
    // afterwards for the request to be sent and stored.
    Engine::Loop::Instance().SendApplicationPause(true);
    ASSERT_TRUE(StepUntil([&] { return !Stored("/tracker/sessionEnd").empty(); }));
    const auto ended = Stored("/tracker/sessionEnd");
    EXPECT_EQ(ended.back().playerId, TovGm::PlayerId());
}

/// Every fault of the initialize path from the start: the game settles offline, reaches its menu
/// and plays.
class StartUpFaultTest : public StartUpAgainstDevBackendTest,
                         public testing::WithParamInterface<std::string> {};

TEST_P(StartUpFaultTest, TheGameStillReachesItsMenuAndPlays) {
    // The delay outlasts the first attempt's time-out.
    StartBackendAndGame({"--fault", "initialize=" + GetParam(), "--delay", "6"});
    ASSERT_TRUE(StepUntil([&] { return AtMainMenu(); }));
    // The menu was reached without the backend, so it must not depend on the client being
    // initialized.
    EXPECT_FALSE(TovGm::IsInitialized());
    ASSERT_TRUE(Play(1));
}

INSTANTIATE_TEST_SUITE_P(InitializeFaults, StartUpFaultTest,
                         testing::Values("refuse", "delay", "http500", "malformed-json", "wrong-types",
                                         "missing-keys", "huge-body"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so the hyphens are removed: "malformed-json" becomes
                             // "malformedjson". The results must also stay distinct.
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(StartUpAgainstDevBackendTest, ABackendAwayAtStartThatComesBackMidRunIsJoinedWhilePlayGoesOn) {
    StartBackendAndGame({"--fault", "initialize=refuse"});
    ASSERT_TRUE(StepUntil([&] { return AtMainMenu(); }));
    // Created directly instead of through Play, which would return after a finished run. This test
    // has to act in the middle of one.
    bot = std::make_unique<App::AutoplayPlayer>(game, 1.0f, 5);
    ASSERT_TRUE(
        StepUntil([&] { return game.Session()->CurrentGameState() == Game::Scripts::GameState::Playing; }));
    // The fault is lifted once the ball is in play, so the join can't have happened in the menu.
    ASSERT_TRUE(backend->Post("/_fault", "path=initialize&mode=none"));
    ASSERT_TRUE(StepUntil([&] { return TovGm::IsInitialized(); })) << "a retry every 10 s reaches it";
    // A report is added when a run ends, so an empty list means the first run is still going.
    EXPECT_TRUE(bot->Reports().empty()) << "joined during the run";
    ASSERT_TRUE(StepUntil([&] { return !bot->Reports().empty(); }, 120));
}

TEST_F(StartUpAgainstDevBackendTest, ABackendThatGoesAwayMidRunLosesOnlyThatSessionReportAndPlayGoesOn) {
    StartBackendAndGame();
    ASSERT_TRUE(StepUntil([&] { return TovGm::IsInitialized() && AtMainMenu(); }));
    bot = std::make_unique<App::AutoplayPlayer>(game, 1.0f, 5);
    ASSERT_TRUE(
        StepUntil([&] { return game.Session()->CurrentGameState() == Game::Scripts::GameState::Playing; }));
    StepFrames(100); // a session report counts whole seconds

    for (const char* path : {"sessionEnd", "watchAd", "performance"})
        ASSERT_TRUE(backend->Post("/_fault", std::string("path=") + path + "&mode=refuse"));
    Engine::Loop::Instance().SendApplicationPause(true);
    Engine::Loop::Instance().SendApplicationPause(false);
    // The refused requests must be finished before the faults are lifted. One still under way
    // could otherwise reach the healthy backend and be stored.
    ASSERT_TRUE(StepUntil([] { return Engine::HttpClient::activeCount() == 0; }));
    // The backend's own output shows that the report was sent and the connection closed, so its
    // absence from the database isn't due to the game staying silent.
    EXPECT_NE(backend->WaitForLine("/tracker/sessionEnd").find("closed"), std::string::npos);
    for (const char* path : {"sessionEnd", "watchAd", "performance"})
        ASSERT_TRUE(backend->Post("/_fault", std::string("path=") + path + "&mode=none"));

    ASSERT_TRUE(StepUntil([&] { return !bot->Reports().empty(); }, 120)) << "the run ends as usual";
    Engine::Loop::Instance().SendApplicationPause(true);
    ASSERT_TRUE(StepUntil([&] { return !Stored("/tracker/sessionEnd").empty(); }));
    // Ten more frames give a late or repeated report the chance to show up before the count is
    // taken.
    StepFrames(10);
    EXPECT_EQ(Stored("/tracker/sessionEnd").size(), 1u) << "the report made while it was away is lost";
}

} // namespace
} // namespace StartUpTests
