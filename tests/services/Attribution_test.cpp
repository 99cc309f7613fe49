#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/PlayerData.h"
#include "core/session/ApplicationEvents.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatStoreTest.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/services/LocalAttributionService.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "services/attribution/AdjustController.h"
#include "services/attribution/DeeplinkController.h"
#include "services/attribution/MainThreadQueue.h"

namespace StatStoreTests {
namespace {

using Engine::Json;
using Engine::LocalAttributionService;
using Tovane::Data::TovPlayerData;
using Tovane::Services::AdjustController;
using Tovane::Services::DeeplinkController;
using Tovane::Services::MainThreadQueue;

/// The stat store up, online, and the attribution stand-in answering after a short real delay.
class AttributionTest : public StatStoreTest {
protected:
    void SetUp() override {
        StatStoreTest::SetUp();
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Tovane::Services::InternetConnectionController::Initialize();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(Game::Scripts::PlayerData::Instance().Stats);
        // Keeps one entry per completed check, so a test can tell a missing completion from a
        // repeated one. An empty source leaves "organic " with its trailing space, which the
        // expected texts include.
        DeeplinkController::DeeplinkCheckCompleted.Add([this](bool mode, const std::string& source) {
            completions.push_back(std::string(mode ? "deeplink " : "organic ") + source);
        });
    }

    /// Starts the controller with the stand-in answering this attribution (none: no attribution).
    LocalAttributionService& Start(std::optional<Json> answer, double delay = 0.01) {
        LocalAttributionService::Settings settings;
        settings.delay = delay;
        settings.adid = "sdk-adid";
        settings.answer = std::move(answer);
        auto service = std::make_unique<LocalAttributionService>(settings);
        // Taken before the move: the controller then owns the service, but the object itself stays
        // where it is. The reference holds until the controller drops or replaces its service.
        auto& made = *service;
        AdjustController::Instance().AppToken = "abcdef123456";
        AdjustController::Instance().SetService(std::move(service));
        AdjustController::Instance().Initialize();
        return made;
    }

    /// Waits, without running frames, until the answer is queued for the main thread (bounded).
    static bool WaitForQueuedAnswer() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (MainThreadQueue::PendingCount() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::vector<std::string> completions;
};

TEST_F(AttributionTest, TheAnswerFromTheSdkThreadIsHandledOnTheMainThreadInTheNextFrame) {
    // A default thread id belongs to no thread, and -1 is no frame number, so both checks below
    // fail if the handler never runs.
    std::thread::id handledOn;
    int handledInFrame = -1;
    AdjustController::ReceivedAdjustId.Add([&](const std::string&) {
        handledOn = std::this_thread::get_id();
        handledInFrame = Engine::Time::frameCount;
    });
    Start(
        Json{{"network", "Facebook Installs"}, {"campaign", "spring"}, {"adgroup", "g1"}, {"adid", "adj-7"}});
    ASSERT_TRUE(WaitForQueuedAnswer());
    EXPECT_EQ(TovPlayerData::AdjustId(), "") << "nothing is stored inside the SDK's callback";
    EXPECT_TRUE(completions.empty());
    const int queuedBefore = Engine::Time::frameCount;

    Step(1);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    EXPECT_EQ(handledInFrame, queuedBefore + 1);
    EXPECT_EQ(TovPlayerData::AdjustId(), "adj-7");
    EXPECT_EQ(completions, std::vector<std::string>({"deeplink Facebook Installs"}));
    EXPECT_EQ(TovPlayerData::RefCampaign, "spring");
    EXPECT_EQ(TovPlayerData::RefAdGroup, "g1");
    EXPECT_TRUE(TovPlayerData::IsDeeplinkMode());
    EXPECT_TRUE(Logged("[DeeplinkController] : Valid Deeplink is FOUND! DeeplinkSource: Facebook Installs"));
}

// An attribution answer and the debug switch, followed by what must be stored once the answer is
// handled.
struct DeeplinkCase {
    const char* name;
    std::optional<Json> answer;
    bool simulateDeeplink;
    const char* refSource;
    const char* crossPromotionId;
    const char* crossPromotionSource;
    const char* adjustId;
};

class DeeplinkCases : public AttributionTest, public ::testing::WithParamInterface<DeeplinkCase> {};

TEST_P(DeeplinkCases, AreRecognisedFromTheAttribution) {
    const DeeplinkCase& c = GetParam();
    Tovane::Session::ApplicationEvents::SimulateDeeplink = c.simulateDeeplink;
    Start(c.answer);
    ASSERT_TRUE(WaitForQueuedAnswer());
    Step(1);
    EXPECT_EQ(TovPlayerData::RefSource, c.refSource);
    EXPECT_EQ(TovPlayerData::CrossPromotionId, c.crossPromotionId);
    EXPECT_EQ(TovPlayerData::CrossPromotionSource, c.crossPromotionSource);
    EXPECT_EQ(TovPlayerData::AdjustId(), c.adjustId);
    EXPECT_EQ(completions.size(), 1u);
}

// A click label is split at its comma, "17,banner" into id 17 and source banner; without a comma
// both stay empty. The tracker name "Cross Promotion" wins over the network "x". Organic, Editor
// and Apple Search Ads count as no deeplink, though their id is still stored. Where the answer has
// no usable id, as with the number 7, the array or no attribution at all, the id falls back to
// "sdk-adid" from Start.
INSTANTIATE_TEST_SUITE_P(
    Attribution, DeeplinkCases,
    ::testing::Values(
        DeeplinkCase{"CrossPromotionClickLabel",
                     Json{{"trackerName", "Cross Promotion"},
                          {"network", "x"},
                          {"clickLabel", "17,banner"},
                          {"adid", "a"}},
                     false, "Cross Promotion", "17", "banner", "a"},
        DeeplinkCase{"CrossPromotionWithoutComma",
                     Json{{"trackerName", "Cross Promotion"}, {"clickLabel", "17"}, {"adid", "a"}}, false,
                     "Cross Promotion", "", "", "a"},
        DeeplinkCase{"Organic", Json{{"network", "Organic"}, {"adid", "a"}}, false, "", "", "", "a"},
        DeeplinkCase{"Editor", Json{{"network", "Editor"}, {"adid", "a"}}, false, "", "", "", "a"},
        DeeplinkCase{"AppleSearchAds", Json{{"network", "Apple Search Ads"}, {"adid", "a"}}, false, "", "",
                     "", "a"},
        DeeplinkCase{"DebugSwitch", Json{{"network", "Facebook"}, {"adid", "a"}}, true, "DEBUG", "", "", "a"},
        DeeplinkCase{"NoAttributionKeepsTheSdksId", std::nullopt, false, "", "", "", "sdk-adid"},
        // Fields of the wrong kind are dropped, never stored as text of another kind.
        DeeplinkCase{
            "WrongKindsStoreNothingWrong",
            Json{{"network", 5}, {"campaign", Json::array({"x"})}, {"adid", 7}, {"clickLabel", nullptr}},
            false, "", "", "", "sdk-adid"},
        DeeplinkCase{"NotAMap", Json::array({1, 2}), false, "", "", "", "sdk-adid"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each field is judged on its own, so one bad value does not discard the rest of the answer.
TEST_F(AttributionTest, WrongKindsAreLoggedNamingTheField) {
    Start(Json{{"network", 5}, {"campaign", "c"}});
    ASSERT_TRUE(WaitForQueuedAnswer());
    Step(1);
    EXPECT_TRUE(console.Contains("Attribution field network is not text: 5; it is left empty"));
    EXPECT_EQ(TovPlayerData::RefSource, "");
    EXPECT_EQ(TovPlayerData::RefCampaign, "c") << "the well-formed fields are kept";
}

// A stored id marks a later run. The check completes inside Initialize, with no waiting and no
// frame, and the network in the answer plays no part. The stored id is replaced by "Organic",
// while the SDK itself is still started once.
TEST_F(AttributionTest, ALaterRunCompletesAtOnceAsOrganicWithoutWaitingForTheSdk) {
    TovPlayerData::SetAdjustId("adj-from-first-run");
    LocalAttributionService& service = Start(Json{{"network", "Facebook"}});
    EXPECT_EQ(completions, std::vector<std::string>({"organic "}));
    EXPECT_EQ(TovPlayerData::AdjustId(), "Organic");
    EXPECT_TRUE(AdjustController::Instance().IsReceivedAdjustId());
    EXPECT_FALSE(service.config().onAttributionChanged) << "no attribution handler on later runs";
    EXPECT_EQ(service.starts(), 1);
}

TEST_F(AttributionTest, WithoutAnAppTokenTheInstallIsOrganicAndNoSdkStarts) {
    AdjustController::Instance().AppToken.clear();
    AdjustController::Instance().Initialize();
    EXPECT_EQ(completions, std::vector<std::string>({"organic "}));
    EXPECT_EQ(AdjustController::Instance().Service(), nullptr);
}

// Two failed sessions and the one that works make 3 starts. The three frames give the restarts
// their chance before the answer is awaited. With no attribution in the settings, the check ends
// as organic.
TEST_F(AttributionTest, AFailedSessionStartsTheSdkAgain) {
    LocalAttributionService::Settings settings;
    settings.failedSessions = 2;
    settings.delay = 0.01;
    auto service = std::make_unique<LocalAttributionService>(settings);
    auto& made = *service;
    AdjustController::Instance().AppToken = "abcdef123456";
    AdjustController::Instance().SetService(std::move(service));
    AdjustController::Instance().Initialize();
    Step(3);
    EXPECT_EQ(made.starts(), 3);
    ASSERT_TRUE(WaitForQueuedAnswer());
    Step(1);
    EXPECT_EQ(completions, std::vector<std::string>({"organic "}));
}

// Both waiters are registered before the start and run in the frame that handles the answer, the
// id first, so the check already sees it stored. The third is added after completion and runs at
// once, with no further frame. Exactly three entries show that none ran twice.
TEST_F(AttributionTest, WaitersOfTheIdAndOfTheCheckRunOnceWithTheValuesOfThatMoment) {
    std::vector<std::string> seen;
    AdjustController::Instance().DoAfterReceivingAdjustIdCallback(
        [&] { seen.push_back("id " + TovPlayerData::AdjustId()); });
    DeeplinkController::DoAfterDeeplinkCheckCompleted([&](bool mode, const std::string& source) {
        seen.push_back("check " + source + (mode ? " on" : " off"));
    });
    Start(Json{{"network", "Unity"}, {"adid", "u1"}});
    ASSERT_TRUE(WaitForQueuedAnswer());
    Step(1);
    DeeplinkController::DoAfterDeeplinkCheckCompleted(
        [&](bool, const std::string& source) { seen.push_back("late " + source); });
    EXPECT_EQ(seen, std::vector<std::string>({"id u1", "check Unity on", "late Unity"}));
}

struct DirectCheckCase {
    const char* name;
    bool firstSession;
    bool online;
    bool completes;
    const char* logged;
};

class DirectDeeplinkCheck : public AttributionTest, public ::testing::WithParamInterface<DirectCheckCase> {};

// Calls the check directly, without starting the SDK. A later session, or a first one offline, has
// no answer to wait for and completes within the call. A first session online stays open, because
// only the SDK's answer could close it.
TEST_P(DirectDeeplinkCheck, CompletesWithoutTheSdkUnlessTheAnswerIsAwaited) {
    const DirectCheckCase& c = GetParam();
    TovPlayerData::IsFirstSession = c.firstSession;
    // Set after the fixture made the state online, so that it overrides it for this case.
    Tovane::Services::InternetConnectionController::SetHasConnection(c.online);
    DeeplinkController::CheckForDeeplink();
    EXPECT_EQ(DeeplinkController::IsDeeplinkCheckCompleted(), c.completes);
    // An empty text means that the case has no log line to look for.
    if (*c.logged) {
        EXPECT_TRUE(Logged(c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attribution, DirectDeeplinkCheck,
    ::testing::Values(
        DirectCheckCase{"LaterSession", false, true, true,
                        "[DeeplinkController] : Not First Session, deeplink check is NOT required"},
        DirectCheckCase{"FirstSessionOffline", true, false, true,
                        "[DeeplinkController] : Internet is not available, exiting deeplink check"},
        DirectCheckCase{"FirstSessionOnline", true, true, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace StatStoreTests
