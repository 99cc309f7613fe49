/*
 * Checks the reports the client sends after initialization: session length, watched ads and
 * attribution. SetUp brings the client to the point where the backend has answered, and the tests
 * then raise events or release signals on the test host as the game would. Reports travel over
 * real HTTP to the scripted server while durations and retries follow the manual clock, so the
 * tests wait for requests first and compare counts and forms afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/BackendTest.h"
#include "backend/TovGmReporting.h"

namespace StatStoreTests {
namespace {

using TestSupport::HttpAnswer;
using Tovane::GameMaster::AdFormat;
using Tovane::GameMaster::AdNetworkResult;
using Tovane::GameMaster::TovGm;

/// An initialized client whose game has started.
class TovGmReportingTest : public BackendTest {
protected:
    // Starting the game is not part of this. A test that needs a session start calls StartGame
    // itself.
    void SetUp() override {
        BackendTest::SetUp();
        server.Script("/tracker/initialize", {.body = InitializeAnswer(42)});
        server.Script("/tracker/sessionEnd", {.body = "{}"});
        server.Script("/tracker/watchAd", {.body = "{}"});
        Construct();
        TovGm::Initialize();
        ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    }

    void StartGame() { TestHost::Release(host->gameInitialized); }
    std::size_t Count(const std::string& path) const { return Received(path).size(); }
};

TEST_F(TovGmReportingTest, APauseReportsTheWholeSecondsOfTheSessionSinceTheLastResume) {
    // Without a session start there is no duration to compute, so this pause only logs.
    host->pauseStateChanged.Raise(true);
    EXPECT_TRUE(Logged("[TovGm] : Initial Session Date is NOT set yet! Waiting for initialize..."));
    StartGame();
    EXPECT_TRUE(Logged("[DEBUG] [TovGm] : Initial session date set!"));
    // 3.5 seconds are reported as 3, because the fraction is cut off.
    Run(3.5);
    host->pauseStateChanged.Raise(true);
    Run(60); // in the background
    // The resume starts a new measurement, which keeps the 60 seconds in the background out of the
    // next duration.
    host->pauseStateChanged.Raise(false);
    // 0.8 seconds cut to 0, which is below the minimum of 1, so this pause sends nothing.
    Run(0.8);
    host->pauseStateChanged.Raise(true);
    EXPECT_TRUE(Logged("[TovGm] : Duration can NOT be lower than 1!"));
    // The two requests are the initialize call and the one session report.
    ASSERT_TRUE(WaitForReceived(2));
    auto reports = Received("/tracker/sessionEnd");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].form, (Form{{"playerId", "42"}, {"duration", "3"}}));
    EXPECT_TRUE(Logged("[DEBUG] [TovGm] : Paused: True,\nTimeBeforePause: 3"));
}

TEST_F(TovGmReportingTest, AdsAreReportedByTypeWithTheirEcpmAndNetwork) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string adType; // empty: not reported
    };
    // Interstitials and rewarded videos are reported when they start, a banner when its load is
    // filled. The other event of each pair is listed too, with an empty type, so that one ad is
    // not counted twice.
    const std::vector<Case> cases = {
        {"interstitial start", [&] { host->adStarted.Raise(AdFormat::Interstitial); }, "1"},
        {"rewarded video start", [&] { host->adStarted.Raise(AdFormat::RewardedVideo); }, "2"},
        {"banner load", [&] { host->adRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill); }, "3"},
        {"banner start", [&] { host->adStarted.Raise(AdFormat::Banner); }, ""},
        {"offer wall start", [&] { host->adStarted.Raise(AdFormat::OfferWall); }, ""},
        {"banner without fill",
         [&] { host->adRequestResult.Raise(AdFormat::Banner, AdNetworkResult::NoFill); }, ""},
        {"interstitial load",
         [&] { host->adRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::Fill); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one client and one server, so the requests add up. Each case is judged
        // by the growth since this count.
        std::size_t before = Count("/tracker/watchAd");
        c.raise();
        // One frame gives the client the chance to start a request. Waiting at once could find
        // nothing in flight and pass too early.
        StepFrames(1);
        EXPECT_TRUE(WaitForRequests());
        auto reports = Received("/tracker/watchAd");
        if (c.adType.empty()) {
            EXPECT_EQ(reports.size(), before);
            continue;
        }
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(
            reports.back().form,
            (Form{{"playerId", "42"}, {"adType", c.adType}, {"ecpm", "1.25"}, {"adNetwork", "SimNet"}}));
    }
}

TEST_F(TovGmReportingTest, SeveralAdReportsRunAtOnceAndARejectionIsLogged) {
    // The delay holds the first answer back, so the three reports overlap instead of following
    // each other.
    server.Script("/tracker/watchAd", {.status = 503, .body = "busy", .delay = 0.2});
    for (int i = 0; i < 3; ++i)
        host->adStarted.Raise(AdFormat::Interstitial);
    // One initialize request plus the three ad reports.
    ASSERT_TRUE(WaitForReceived(4));
    EXPECT_EQ(On(Engine::LogChannel::Error).size(), 3u);
    EXPECT_TRUE(Logged("[TovGm] : WatchAd Request REJECTED! responseCode: 503 errorCode: busy"));
}

// Three attempts are answered with 500 and the fourth is accepted, so four requests and three
// error lines are expected.
TEST_F(TovGmReportingTest, TheAttributionUpdateIsRetriedEveryTenSecondsUntilAcceptedThenNeverSentAgain) {
    server.Script("/tracker/updatePlayerAdjustAttributes", {.status = 500});
    host->adjustId = "adj-1";
    host->refCampaign = "camp";
    TestHost::Release(host->playerStatsInitialized);
    TestHost::Release(host->deeplinkChecked, true, std::string("fb"));
    host->refCreative = "late creative"; // read when the request is built
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(WaitUntil(
            [&] { return Count("/tracker/updatePlayerAdjustAttributes") == std::size_t(attempt); }));
        ASSERT_TRUE(WaitForRequests());
        // 9.9 seconds after an attempt there is still no new request. The 0.2 seconds below pass
        // the ten-second mark and set off the next one.
        Run(9.9);
        EXPECT_EQ(Count("/tracker/updatePlayerAdjustAttributes"), std::size_t(attempt));
        // Switched before the clock reaches the fourth attempt. The body is not JSON on purpose:
        // the status alone decides that the update was accepted.
        if (attempt == 3) server.Script("/tracker/updatePlayerAdjustAttributes", {.body = "not even json"});
        Run(0.2);
    }
    ASSERT_TRUE(WaitUntil([&] { return host->adjustIdUpdated; }));
    auto sent = Received("/tracker/updatePlayerAdjustAttributes");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent.back().form, (Form{{"playerId", "42"},
                                      {"adjustId", "adj-1"},
                                      {"refSource", "fb"},
                                      {"refCampaign", "camp"},
                                      {"refCreative", "late creative"}}));
    EXPECT_EQ(On(Engine::LogChannel::Error),
              std::vector<std::string>(3, "[TovGm] : Adjust Id is NOT updated! Retrying..."));
    EXPECT_TRUE(Logged("[DEBUG] [TovGm] : Adjust Id is updated sucessfully"));

    // A direct call after the acceptance must send nothing more, so the count stays at 4.
    TovGm::Reporting()->UpdatePlayerAttributes(false, "fb");
    Run(1);
    EXPECT_EQ(Count("/tracker/updatePlayerAdjustAttributes"), 4u);
}

TEST_F(TovGmReportingTest, ReportsBeforeTheBackendAnsweredAreDropped) {
    // The new client is constructed but Initialize is not called, so it has no answer and no
    // player id.
    Restart();
    Construct();
    StartGame();
    // Two seconds since the game started satisfy the minimum duration, which leaves the missing
    // initialization as the reason for the drop.
    Run(2);
    host->pauseStateChanged.Raise(true);
    host->adStarted.Raise(AdFormat::RewardedVideo); // not listened to before the answer
    TovGm::Reporting()->OnAdStarted(AdFormat::RewardedVideo);
    Run(1);
    // One line comes from the pause and one from the direct call. The raised ad event adds none,
    // because nothing is subscribed to it yet.
    EXPECT_EQ(Occurrences("[TovGm] : TovGm is NOT Initialized yet!"), 2);
    EXPECT_EQ(Engine::HttpClient::activeCount(), 0u);
}

} // namespace
} // namespace StatStoreTests
