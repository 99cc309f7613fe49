/*
 * Plays ten levels with a bot and then settles the accounts: the events the backend logged, the
 * reports the bot kept and the coins the player holds must all tell the same story. Callbacks
 * count the continues and the doubled runs while the game is running, and the event log supplies
 * the same figures from the other side. The backend runs in real time while the game advances
 * frame by frame, so the stepping loop has to give it time to answer.
 */
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/AutoplayPlayer.h"
#include "app/HeadlessGame.h"
#include "app/TempFolder.h"
#include "core/data/AppSettings.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/stats/StatKeys.h"
#include "core/upgrades/UpgradeData.h"
#include "level/SessionController.h"
#include "platform/json/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/ads/TovAd.h"
#include "support/EngineTest.h"
#include "tools/devbackend/DevBackendProcess.h"

namespace AdsAutoplayTests {
namespace {

using Game::Scripts::GameState;
using Tovane::Ads::AdUserResult;

/// Ten levels of the headless game played by the autoplay player against a local backend (so the
/// analytics events reach the event log), with ads that fill half of the time.
class AdsAutoplayTest : public TestSupport::EngineTest {
protected:
    // The engine fixture comes first because it provides the data folder and the preferences. Both
    // the services file and the player level have to be in place before the test loads the game.
    void SetUp() override {
        EngineTest::SetUp();
        std::ofstream(dataDir + "/services.json")
            << R"({"ads": {"networks": [{"name": "SimNet", "fillRate": 0.5, "loadLatency": 1, "ecpm": 150}],)"
               R"( "adSeconds": 5, "seed": 3}})";
        // Levels the player loses now and then, so that continues are offered.
        Engine::PlayerPrefs::SetInt(Tovane::Plugins::TovStats::StatKeys::PlayerLevel, 21);
        Engine::PlayerPrefs::Save();
    }
    // The game runs on the engine, so it is unloaded while the engine still exists.
    void TearDown() override {
        game.Unload();
        EngineTest::TearDown();
    }

    // Plays frames until the condition holds, or gives up after this much real time. The condition
    // is tested before the deadline, so a run that has just finished still counts. The bot acts
    // before each frame and must have been created.
    bool StepUntil(const std::function<bool()>& done, double realSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            bot->BeforeFrame();
            StepFrames(1);
            // Frames take far less real time than the game time they stand for. Without this pause
            // an open request could run into game-time limits before the backend had a chance to
            // reply.
            if (Engine::HttpClient::activeCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// The parameters of the social SDK's events of this name in the event log, oldest first.
    std::vector<Engine::Json> Logged(const std::string& event) const {
        // Reads the log from the start at each call. Entries of other SDKs are skipped, so an
        // event sent to several of them is counted once.
        std::vector<Engine::Json> found;
        std::ifstream log(dataDir + "/events.jsonl");
        for (std::string line; std::getline(log, line);) {
            const Engine::Json entry = Engine::Json::parse(line);
            if (entry.value("sdk", "") == "social" && entry.value("event", "") == event)
                found.push_back(entry.value("parameters", Engine::Json::object()));
        }
        return found;
    }

    // Members are destroyed in reverse order: the bot before the game it plays, and the backend
    // before the folder that holds its database.
    AppTests::TempFolder folder;
    std::unique_ptr<DevBackendTests::DevBackendProcess> backend;
    App::HeadlessGame game;
    std::unique_ptr<App::AutoplayPlayer> bot;
};

TEST_F(AdsAutoplayTest, TenLevelsWithHalfTheAdsFilledPayAndContinueExactlyForTheVideosWatched) {
    backend = std::make_unique<DevBackendTests::DevBackendProcess>(folder.path() + "/backend.sqlite");
    // The port is known once the process exists, and the address must be set before the game
    // loads.
    Tovane::Data::AppSettings::SetBackendUrl("http://127.0.0.1:" + std::to_string(backend->port()));
    Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(game.Load());
    // No coins go to the upgrade the tutorial would have the player buy as far as they go.
    Game::Scripts::PlayerData::Instance().SetTutorialCompleted(true);
    bot = std::make_unique<App::AutoplayPlayer>(game, 1.0f, 5, 0.5f);
    StepFrames(1);
    game.Initialize();

    // The run each watched double collect belongs to, as the player saw it.
    std::vector<std::size_t> doubledRuns;
    Tovane::Ads::TovAd::RewardedVideoFinished.Add(
        [&](const std::string& reason, AdUserResult result, const std::string&) {
            // The run's report is already in the list when its double-collect video ends, so the
            // last index is the run being doubled.
            if (reason == "DoubleReward" && result == AdUserResult::Watched)
                doubledRuns.push_back(bot->Reports().size() - 1);
        });
    int continues = 0;
    Game::Scripts::SessionController::GameStateChanged.Add([&](GameState from, GameState to) {
        // Going back from the prompt to playing is what a continue looks like from outside; a run
        // that ends there does not make this step.
        if (from == GameState::Prompting && to == GameState::Playing) ++continues;
    });

    // Ten reports alone are not enough: the last run's coins may still be waiting to be collected
    // until the main menu is back.
    ASSERT_TRUE(
        StepUntil([&] { return bot->Reports().size() == 10 && bot->ActivePanel() == "MainMenuPanel"; }, 240));

    int watchedContinues = 0;
    int watchedDoubles = 0;
    int rewardedResults = 0;
    for (const Engine::Json& parameters : Logged("RewardedVideoWatched")) {
        // Counted before the filter, because videos closed early also produce an Ad event, while
        // continues and doubles are paid for watched ones alone.
        ++rewardedResults;
        if (parameters.value("Result", "") != "Watched") continue;
        if (parameters.value("Reason", "") == "Continue") ++watchedContinues;
        if (parameters.value("Reason", "") == "DoubleReward") ++watchedDoubles;
    }
    int rewardedAdEvents = 0;
    for (const Engine::Json& parameters : Logged("Ad"))
        if (parameters.value("Type", "") == "RewardedVideo") ++rewardedAdEvents;
    EXPECT_EQ(rewardedAdEvents, rewardedResults) << "one Ad event for every closed video";
    EXPECT_EQ(continues, watchedContinues);
    EXPECT_LE(continues, 10) << "one continue a run at most";
    EXPECT_EQ(static_cast<int>(doubledRuns.size()), watchedDoubles);
    EXPECT_GT(watchedContinues + watchedDoubles, 0) << "the run saw ads at all";

    const std::vector<Engine::Json> ends = Logged("GameEnd");
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(ends.size(), bot->Reports().size()) << "one game end for every run";
    for (std::size_t run = 0; run < ends.size(); ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(ends[run].value("gameEnd", ""), bot->Reports()[run].won ? "Win" : "Lose");
        EXPECT_EQ(ends[run].value("level", 0), bot->Reports()[run].level);
        // A missing field reads as -1, which cannot be mistaken for a run that earned 0 coins.
        EXPECT_EQ(ends[run].value("coinEarned", -1), bot->Reports()[run].coins);
    }

    // Each run's coins are added once below, so a doubled run adds the multiplier less one: with
    // 2, one more share.
    const int extraShare = Game::Scripts::GameConfig::Instance().RewardMultiplier.Value - 1;
    int expectedCoins = 0;
    for (const App::RunReport& run : bot->Reports())
        expectedCoins += run.coins;
    for (std::size_t run : doubledRuns)
        expectedCoins += bot->Reports()[run].coins * extraShare;
    // Less what the shop took for the upgrades the player bought between runs.
    const Game::Scripts::PlayerData& data = Game::Scripts::PlayerData::Instance();
    const float multiplier = Game::Scripts::GameConfig::Instance().UpgradePriceMultiplier;
    // Levels start at 1 and PriceAt gives the cost of leaving a level. An upgrade at level 3 has
    // cost the prices of levels 1 and 2; one still at level 1 has cost nothing.
    for (const int bought : {data.FirePower(), data.FireRate()})
        for (int level = 1; level < bought; ++level)
            expectedCoins -= Game::Scripts::UpgradeData::PriceAt(level, multiplier);
    EXPECT_EQ(data.PlayerCoin(), expectedCoins);
}

} // namespace
} // namespace AdsAutoplayTests
