/*
 * Drives the frame-rate tuner with a manual clock and a scripted HTTP server, and checks which
 * quality level it settles on. Start scripts the initialize answer, constructs the client,
 * subscribes to the tuner's events and waits for initialization. The tests then pick a frame time,
 * run the clock past the quick tune, and use PlayRun to measure and judge further runs. The
 * outcome is read from the recorded events, the log and the reports that reached the server.
 * Stored values have to be written before Start.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "backend/BackendTest.h"
#include "backend/StandardDeviationEnumerableExtensions.h"
#include "backend/TovGmLiveTune.h"
#include "platform/core/Application.h"
#include "platform/system/SystemInfo.h"

namespace StatStoreTests {
namespace {

using Tovane::GameMaster::LiveTuneSource;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmLiveTune;
using Completion = std::tuple<int, int, LiveTuneSource>;

/// Frame times are dyadic fractions, so the manual clock and every frame rate derived from it are exact.
class TovGmLiveTuneTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        server.Script("/tracker/performance", {.body = R"({"ServerReturnCode": 0})"});
    }

    /// Constructs the client, answers initialize with the extra envelope members, and records the
    /// live tune's events.
    void Start(const std::string& extra = "") {
        server.Script("/tracker/initialize", {.body = InitializeAnswer(42, "{}", extra)});
        Construct();
        tune = TovGm::LiveTune();
        // Subscribed before Initialize, so a level applied while the client initializes is
        // recorded as well.
        tune->QualitySettingsApplied.Add([this](int level) { applied.push_back(level); });
        tune->TuningCompleted.Add([this](int level, int fps, LiveTuneSource source) {
            completed.emplace_back(level, fps, source);
        });
        TovGm::Initialize();
        // A failed ASSERT leaves only this helper. The test is marked as failed, but its body
        // still goes on after Start.
        ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    }

    /// Runs frames at this frame time for the given engine seconds.
    void RunAt(double frameSeconds, double seconds) {
        frameDelta = frameSeconds;
        Run(seconds);
    }

    /// A snapshot of a run at this frame time, judged after the run.
    void PlayRun(double frameSeconds) {
        // The frame time stays in force after the run, until a test or another run sets a new one.
        frameDelta = frameSeconds;
        tune->TakeSnapshot(5);
        Run(8); // 50 samples, each a whole number of frames apart
        tune->ApplyResult();
    }

    // Null until Start has run. Start fetches it again for each newly constructed client, so a
    // test that restarts must call Start before using it.
    TovGmLiveTune* tune = nullptr;
    std::vector<int> applied;
    std::vector<Completion> completed;
};

// The stored level 7 completes the tuning by itself: a later snapshot request is only logged, no
// second level is applied and no report is sent.
TEST_F(TovGmLiveTuneTest, AStoredLevelIsAppliedOnceAndEndsTheSearch) {
    WriteFile({{"qualitySetting", {{"int", 7}}}});
    Start();
    Step(2);
    EXPECT_EQ(applied, std::vector<int>{7});
    EXPECT_TRUE(tune->IsTuningCompleted);
    tune->TakeSnapshot(5);
    Run(6);
    EXPECT_TRUE(Logged("[DEBUG] [TovGmLiveTune] : Tuning is already completed"));
    EXPECT_TRUE(Logged("[TovGmLiveTune] : Config will be applied. QualitySetting: 7"));
    EXPECT_TRUE(Received("/tracker/performance").empty());
}

TEST_F(TovGmLiveTuneTest, QuickTuneKeepsAFastDeviceAndLowersASlowOne) {
    struct Case {
        double frameSeconds;
        std::vector<int> applied;
    };
    // 50 fps against 60 is 0.83 of the target: kept. 32 fps gives round(32 * 9 / 60 + 1) = 6.
    for (const Case& c : {Case{1.0 / 64 * 1.28, {}}, Case{1.0 / 32, {6}}}) {
        SCOPED_TRACE(c.frameSeconds);
        // The fixture's own members outlive a restart, so the recorded levels are cleared by hand
        // for each case.
        Restart();
        applied.clear();
        Tovane::Services::InternetConnectionController::SetHasConnection(false);
        // The -1 is the default for a missing key. It proves that the previous case left no stored
        // level, which would end the search before the quick tune.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("qualitySetting", -1), -1);
        frameDelta = c.frameSeconds;
        Start();
        Run(6);
        EXPECT_EQ(applied, c.applied);
        // A quick tune result is provisional: it may change the level, but it leaves the search
        // open for snapshots.
        EXPECT_FALSE(tune->IsTuningCompleted);
    }
    EXPECT_EQ(TovGmLiveTune::CalculateQualitySetting(30, 60), 6); // 5.5 rounds to even
    // A device on target gets 60 * 9 / 60 + 1 = 10 and one at 0 fps gets 1, the two ends of the
    // scale.
    EXPECT_EQ(TovGmLiveTune::CalculateQualitySetting(60, 60), 10);
    EXPECT_EQ(TovGmLiveTune::CalculateQualitySetting(0, 60), 1);
}

TEST_F(TovGmLiveTuneTest, TheBackendLevelIsAppliedAndAMalformedOneFallsBackToQuickTune) {
    Start(R"("qualitySetting": "4")");
    Step(2);
    EXPECT_EQ(applied, std::vector<int>{4});
    // Unlike a stored level, one sent by the backend leaves the tuning open.
    EXPECT_FALSE(tune->IsTuningCompleted);
    EXPECT_TRUE(Logged("Received QualitySetting from Server. QualitySetting: 4"));

    Restart();
    applied.clear();
    // At 32 fps the quick tune arrives at level 6, so a 6 below shows that the fallback ran and
    // that the malformed text was not used as a level.
    frameDelta = 1.0 / 32;
    Start(R"("qualitySetting": "abc")");
    Run(6);
    EXPECT_TRUE(Logged("[TovGmLiveTune] : Server returned MALFORMED QualitySetting"));
    EXPECT_EQ(applied, std::vector<int>{6});
}

// The samples are 51.2 fps measured at level 7 and 42.67 fps measured at level 6. The second
// result points back to level 7, which already has a sample, so the search stops there and takes
// the better of the two: level 7 with 51 fps.
TEST_F(TovGmLiveTuneTest, ASearchThatGoesRoundInACircleEndsTwiceWithTheBestSampleAndReportsIt) {
    frameDelta = 3.0 / 128; // 42.67 fps: quick tune picks level 7
    Start();
    Run(6);
    EXPECT_EQ(applied, std::vector<int>{7});
    PlayRun(5.0 / 256); // 51.2 fps: better, one level down
    EXPECT_EQ(applied, (std::vector<int>{7, 6}));
    PlayRun(3.0 / 128); // a little worse: back to 7, which was measured before
    EXPECT_TRUE(Logged("We are in a loop, choose best sample and continue"));
    EXPECT_EQ(applied, (std::vector<int>{7, 6, 7}));
    // Two equal entries: the completion event is raised twice for this one search, and each raise
    // brings its own report.
    EXPECT_EQ(completed, (std::vector<Completion>(2, {7, 51, LiveTuneSource::Runtime})));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("qualitySetting"), 7);
    EXPECT_EQ(Engine::Application::targetFrameRate, 51);
    ASSERT_TRUE(WaitUntil([&] { return Received("/tracker/performance").size() == 2; }));
    // The server has both requests by now, but the client may still be handling the answers, and
    // the log lines checked below depend on those.
    ASSERT_TRUE(WaitForRequests());
    // Both rates are cut to whole numbers, not rounded: 42.67 becomes 42 and 51.2 becomes 51. The
    // initial rate is the one seen by the quick tune, the final one belongs to the chosen sample.
    const Form form{{"playerId", "42"},
                    {"gameId", "14"},
                    {"deviceModel", Engine::SystemInfo::deviceModel()},
                    {"deviceOs", Engine::SystemInfo::operatingSystem()},
                    {"qualitySetting", "7"},
                    {"initialFps", "42"},
                    {"finalFps", "51"}};
    for (auto& request : Received("/tracker/performance"))
        EXPECT_EQ(request.form, form);
    EXPECT_EQ(Occurrences("[TovGmLiveTune] : Performance report is sent!"), 2);
    // A faster run after completion must not reopen the search, so the count of completions stays
    // at two.
    PlayRun(1.0 / 64);
    EXPECT_EQ(completed.size(), 2u);
}

// 64 fps is above the 60 that the quick tune compares with, so a single snapshot is enough: level
// 10, completed once, with no second sample to compare.
TEST_F(TovGmLiveTuneTest, AFastFirstSnapshotEndsAtOnce) {
    frameDelta = 1.0 / 64;
    Start();
    Run(6); // 64 fps: no quick tune change
    PlayRun(1.0 / 64);
    EXPECT_EQ(completed, (std::vector<Completion>{{10, 64, LiveTuneSource::Runtime}}));
}

// Both the quick tune and the judged run see 16 fps, and after them the tuner aims at 30 fps.
TEST_F(TovGmLiveTuneTest, AWeakDeviceAimsAtThirty) {
    frameDelta = 1.0 / 16; // 16 fps
    Start();
    Run(6);
    PlayRun(1.0 / 16);
    EXPECT_EQ(tune->TargetFps, 30);
}

TEST_F(TovGmLiveTuneTest, ARejectedReportIsLoggedAndDropped) {
    server.Script("/tracker/performance", {.status = 500, .body = "no"});
    Start();
    // Called directly, so the report needs no search before it. The body of the 500 answer appears
    // in the log as the error code.
    tune->ReportPerformance(3, -1, 20);
    ASSERT_TRUE(WaitUntil([&] { return Received("/tracker/performance").size() == 1; }));
    ASSERT_TRUE(WaitForRequests());
    EXPECT_TRUE(Logged("[TovGmLiveTune] : Performance report REJECTED! responseCode: 500 errorCode: no"));
}

TEST_F(TovGmLiveTuneTest, ADisabledTunerAppliesNothing) {
    WriteFile({{"LiveTuneEnabled", {{"int", 0}}}});
    // By the quick tune formula 16 fps would mean round(16 * 9 / 60 + 1) = 3, so an empty list
    // shows that the switch stopped the tuner and not a fast device.
    frameDelta = 1.0 / 16;
    Start();
    Run(3);
    tune->TakeSnapshot(5);
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(Logged("LiveTune is DISABLED"));
}

TEST(StandardDeviationEnumerableExtensions, OutliersBeyondKDeviationsAreSkipped) {
    auto same = [](float v) { return v; };
    // The 99 is a leftover that must vanish: the output vector is replaced, not appended to.
    std::vector<float> kept{99};
    // The mean is 17.5 and the deviation 12.99, so values from 4.51 to 30.49 stay and 40 is
    // dropped.
    Tovane::GameMaster::SkipOutliers(std::vector<float>{10, 10, 10, 40}, 1, same, kept);
    EXPECT_EQ(kept, (std::vector<float>{10, 10, 10}));
    // Equal values have a deviation of 0. They lie exactly on the limit and must be kept.
    Tovane::GameMaster::SkipOutliers(std::vector<float>{5, 5}, 1, same, kept);
    EXPECT_EQ(kept, (std::vector<float>{5, 5}));
    // This divides by the number of values: sqrt(675 / 4) = 12.99. Dividing by one less would give
    // 15.
    EXPECT_NEAR(Tovane::GameMaster::StandardDeviation(std::vector<float>{10, 10, 10, 40}, same), 12.99, 0.01);
    EXPECT_EQ(Tovane::GameMaster::StandardDeviation(std::vector<float>{}, same), 0);
}

} // namespace
} // namespace StatStoreTests
