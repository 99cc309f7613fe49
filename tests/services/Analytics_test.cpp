/*
 * Checks which analytics records are written when the game, the ads and the backend raise their
 * events, by reading the local events log back as JSON. Raised events reach AnalyticsController,
 * which hands reports to the social SDK; they wait in a queue until that SDK has started, one
 * frame after both the backend's answer and FacebookController's Initialize. Attribution records
 * go to the same log and are told apart by their "sdk" value. Listeners have to be initialized
 * before the events they should catch, so the tests call AnalyticsController's Initialize before
 * BackendAnswers.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ThrowingSocialSdk.h"
#include "backend/TestHost.h"
#include "backend/TovGm.h"
#include "backend/TovGmLiveTune.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/session/GameStateEvents.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatStoreTest.h"
#include "core/stats/TempStats.h"
#include "core/upgrades/UpgradeData.h"
#include "platform/net/Reachability.h"
#include "platform/services/EventLog.h"
#include "platform/services/LocalSocialSdk.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "services/ads/TovAd.h"
#include "services/analytics/AnalyticsController.h"
#include "services/attribution/AdjustController.h"
#include "services/attribution/FacebookController.h"

namespace StatStoreTests {
namespace {

using Engine::Json;
using Game::Scripts::AnalyticsController;
using Game::Scripts::GameState;
using Game::Scripts::PlayerData;
using Tovane::Ads::AdFormat;
using Tovane::Ads::AdUserResult;
using Tovane::Ads::TovAd;
using Tovane::GameMaster::TovGm;
using Tovane::Services::AdjustController;
using Tovane::Services::FacebookController;
using Tovane::Services::TovAnalyticsController;

// Ranges are size wide and end on a multiple of size: 7 with size 5 rounds up to 10, which gives
// "6-10", and 50 still belongs to "46-50". Only values above max become ">50". Zero is a multiple
// itself, so its range reaches below it, "-4-0".
TEST(Categorize, WritesTheCategoryOfAValue) {
    struct Case {
        double val;
        int max, size;
        const char* expected;
    };
    for (const Case& c :
         {Case{7, 50, 5, "6-10"}, Case{50, 50, 5, "46-50"}, Case{0, 50, 5, "-4-0"}, Case{51, 50, 5, ">50"},
          Case{3, 30, 3, "1-3"}, Case{31, 30, 3, ">30"}, Case{1, 50, 5, "1-5"}})
        EXPECT_EQ(TovAnalyticsController::Categorize(c.val, c.max, c.size), c.expected) << c.val;
}

/// The stat store up, online, the backend client constructed, the social SDK and the attribution
/// stand-in local; the events log of the data folder read back as JSON.
class AnalyticsTest : public StatStoreTest {
protected:
    void SetUp() override {
        StatStoreTest::SetUp();
        // Forces the online state, so that the result does not depend on the network of the
        // machine running the test.
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Tovane::Services::InternetConnectionController::Initialize();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(PlayerData::Instance().Stats);
        Tovane::Plugins::TovStats::TempStats::Initialize(PlayerData::Instance().TmpStats);
        // This object is gone when SetUp returns. The tests work with the static members of TovGm
        // afterwards, so constructing it once is what matters.
        TovGm gm(std::make_unique<TestHost>(), {});
        Game::Scripts::GameConfig::Instance().AdjustEventDictionary = {{"FirstSession", "fs0001"}};
    }
    void TearDown() override {
        AnalyticsController::Instance().Destroy();
        StatStoreTest::TearDown();
    }

    /// The backend answers; the social SDK starts and finishes in the next frame.
    void BackendAnswers(Json answer = Json{{"playerId", 42}}) {
        // The default answer has no abTestId, which the test without an A/B event relies on.
        TovGm::CompleteInitialization(42, std::move(answer), {});
        FacebookController::Instance().Initialize();
        Step(2);
    }

    /// The records of the events log with this "sdk" value, social ones without the init line.
    std::vector<Json> Logged(const std::string& sdk) const {
        std::ifstream in(Engine::EventLog::FilePath());
        std::vector<Json> records;
        for (std::string line; std::getline(in, line);) {
            Json record = Json::parse(line);
            if (record["sdk"] == sdk && record.contains("event") &&
                record["event"] != "fb_mobile_activate_app")
                records.push_back(record);
        }
        return records;
    }

    static Json Social(const std::string& name, Json parameters) {
        return Json{
            {"sdk", "social"}, {"event", name}, {"valueToSum", 1.0}, {"parameters", std::move(parameters)}};
    }
};

TEST_F(AnalyticsTest, EveryEventIsWrittenWithItsParametersInOrder) {
    Tovane::Data::TovPlayerData::IsFirstSession = true;
    PlayerData& data = PlayerData::Instance();
    // An attribution SDK that answers at once (the id is known from before).
    Tovane::Data::TovPlayerData::SetAdjustId("adj-1");
    AdjustController::Instance().AppToken = "abcdef123456";
    AdjustController::Instance().Initialize();
    AnalyticsController::Instance().Initialize();
    // The group's id arrives as the number 3 and is reported as the text "3". The answer also has
    // to come before the game starts, or GameStart would not say "Yes".
    BackendAnswers(Json{{"playerId", 42}, {"abTestId", 3}, {"abTestGroup", "B"}});

    TovAd::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
    // A finished banner leaves no record; the expected list goes from the interstitial straight to
    // the rewarded video. The same holds for the video with the empty reason below, which only
    // logs an error.
    TovAd::AdFinished.Raise(AdFormat::Banner, AdUserResult::Watched);
    TovAd::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::NotAvailable);
    TovAd::RewardedVideoFinished.Raise(std::string("Continue"), AdUserResult::Aborted, std::string("NetA"));
    TovAd::RewardedVideoFinished.Raise(std::string(""), AdUserResult::Watched, std::string("NetA"));
    TovGm::LiveTune()->TuningCompleted.Raise(7, 55, Tovane::GameMaster::LiveTuneSource::Runtime);
    Game::Scripts::GameStateEvents::BeforeGameStateChanged.Raise(GameState::Idle, GameState::Playing);
    data.SetFireRate(12);
    Game::Scripts::UpgradeData::StatUpgraded.Raise(Game::Scripts::UpgradeType::FireRate, 12);
    // The level has already moved on when a win is reported, so the win is written as level 7, one
    // below the stored 8, while the loss keeps 8.
    data.SetPlayerLevel(8);
    data.SetPlayerCoin(1250);
    data.SetFirePower(3);
    data.SetCoinIncome(51);
    data.SetLevelRepeat(2);
    // Cut to 12 before it is sorted into a range three wide, which gives "10-12"; rounding 12.5 up
    // would give "13-15".
    data.SetDragTime(12.5f);
    data.SetGainedCrystals(140);
    AnalyticsController::Instance().ReportGameEnd({true, "Island4", 2, "Continue"});
    AnalyticsController::Instance().ReportGameEnd({false, "Island4", 2, "None"});

    const std::vector<Json> expected = {
        Social("FirstSession", {{"Source", "Organic"}}),
        Social("AbTestFirstSession", {{"Id", "3"}, {"Group", "B"}}),
        Social("Ad", {{"Type", "Interstitial"}, {"Result", "Watched"}}),
        Social("Ad", {{"Type", "RewardedVideo"}, {"Result", "NotAvailable"}}),
        Social("RewardedVideoWatched", {{"Reason", "Continue"}, {"Result", "Aborted"}, {"Network", "NetA"}}),
        Social("LiveTuneComplete", {{"quality", 7}, {"source", "Runtime"}}),
        Social("GameStart", {{"IsTovGmInitialized", "Yes"}}),
        Social("FireRateUpgrade", {{"levelCategory", "11-15"}, {"level", 12}}),
        Social("GameEnd", {{"gamePlayed", 0},
                           {"level", 7},
                           {"totalCoin", 1250},
                           {"deathIsland", "None"},
                           {"deathIslandCategory", "None"},
                           {"power", 3},
                           {"fireRate", 12},
                           {"coin", 51},
                           {"powerCategory", "1-5"},
                           {"fireRateCategory", "11-15"},
                           {"coinCategory", ">50"},
                           {"levelRepeat", 2},
                           {"dragTime", 12},
                           {"dragTimeCategory", "10-12"},
                           {"coinEarned", 140},
                           {"secondChance", "Continue"},
                           {"gameEnd", "Win"}}),
    };
    const std::vector<Json> social = Logged("social");
    // The one record beyond the list is the lost game, checked field by field below. It names the
    // island and its category, where the win has "None" for both. The assertion also keeps the
    // indexing and back() within range.
    ASSERT_EQ(social.size(), expected.size() + 1);
    // Compared as text, so the written form of each record counts too, and a mismatch prints both
    // records in full.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(social[i].dump(), expected[i].dump()) << i;
    const Json& lost = social.back()["parameters"];
    EXPECT_EQ(lost["level"], 8);
    EXPECT_EQ(lost["deathIsland"], "Island4");
    EXPECT_EQ(lost["deathIslandCategory"], "2");
    EXPECT_EQ(lost["gameEnd"], "Lose");
    EXPECT_TRUE(console.Contains("[TovAnalyticsController] : Video source is EMPTY!"));

    EXPECT_EQ(Logged("attribution"), std::vector<Json>({Json{{"sdk", "attribution"}, {"event", "fs0001"}}}))
        << "only events the configuration has a token for are tracked";
}

// One report is made before the social SDK is started and one while it is starting. Both have to
// wait and then come out in the order they were made. Report works here without
// AnalyticsController's Initialize, which only the event listeners need.
TEST_F(AnalyticsTest, AReportMadeBeforeTheSocialSdkFinishedStartingIsSentAfterIt) {
    AdjustController::Instance().AppToken.clear();
    AnalyticsController::Instance().Report("Early", {{"n", 1}});
    EXPECT_TRUE(Logged("social").empty());
    TovGm::CompleteInitialization(42, Json{{"playerId", 42}}, {});
    FacebookController::Instance().Initialize();
    AnalyticsController::Instance().Report("Second", {{"n", 2}});
    EXPECT_TRUE(Logged("social").empty()) << "the SDK finishes starting in the next frame";
    Step(1);
    EXPECT_EQ(Logged("social"),
              std::vector<Json>({Social("Early", {{"n", 1}}), Social("Second", {{"n", 2}})}));
    EXPECT_TRUE(console.Contains("[FacebookController] : Facebook SDK is initialized"));
}

// Each raise breaks one condition of GameStart: the first has no earlier play but does not come
// from Idle, the second comes from Idle but after one play. Neither may leave a record.
TEST_F(AnalyticsTest, TheGameStartIsReportedOnlyForTheVeryFirstRunAndNoAbEventWithoutAnId) {
    AnalyticsController::Instance().Initialize();
    BackendAnswers();
    Game::Scripts::GameStateEvents::BeforeGameStateChanged.Raise(GameState::Prompting, GameState::Playing);
    PlayerData::SetTotalPlayCount(1);
    Game::Scripts::GameStateEvents::BeforeGameStateChanged.Raise(GameState::Idle, GameState::Playing);
    EXPECT_TRUE(Logged("social").empty());
}

// FacebookController is initialized before the backend answers, the reverse of BackendAnswers, so
// the SDK's error arises while the answer is being handled. The flag proves that the other
// listeners are still reached.
TEST_F(AnalyticsTest, ASocialSdkErrorWhenTheBackendAnswersIsLoggedAndTheAnswerHandledOn) {
    FacebookController::Instance().SetSdk(std::make_unique<ServicesTests::ThrowingSocialSdk>());
    FacebookController::Instance().Initialize();
    bool answered = false;
    TovGm::Initialized.Add(
        [&](const TovGm::Parameters&, const Tovane::GameMaster::TovGmGameSettings&) { answered = true; });
    TovGm::CompleteInitialization(42, Json{{"playerId", 42}}, {});
    EXPECT_TRUE(answered);
    EXPECT_TRUE(console.Contains("[FacebookController] : Facebook Initialization Failed! Reason: no app id"));
    EXPECT_TRUE(TovGm::IsInitialized());
}

TEST_F(AnalyticsTest, AFailedSocialStartKeepsTheReportsQueued) {
    // Replaced before BackendAnswers, since that call starts whichever SDK is set. This one
    // reports a failed start.
    FacebookController::Instance().SetSdk(std::make_unique<Engine::LocalSocialSdk>(false));
    BackendAnswers();
    AnalyticsController::Instance().Report("Kept", {});
    EXPECT_TRUE(console.Contains("[FacebookController] : Failed to Initialize the Facebook SDK"));
    EXPECT_TRUE(Logged("social").empty());
}

} // namespace
} // namespace StatStoreTests
