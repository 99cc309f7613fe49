/*
 * Checks the start of the game from the creation of StartUpController to its initialized state,
 * against a local test server. Creation loads the player data and builds the backend client; the
 * request goes out later, and the services start once remote settings have settled, either from
 * the server's answer or from the stored copy. Tests subscribe to the class-wide events or script
 * the server before creation, then step frames until the start is done. The order of stages is
 * read from frame numbers and from the order of console lines. The later tests cover what a
 * started game does on a pause, on quality changes and on an SDK error.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StartUpTest.h"
#include "ThrowingSocialSdk.h"
#include "backend/TovGmLiveTune.h"
#include "backend/TovGmRemoteSettings.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/data/TovGmPlayerStats.h"
#include "core/data/TovPlayerData.h"
#include "navigation/PopupManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/SocialSdk.h"
#include "platform/system/DateTime.h"
#include "platform/window/Screen.h"
#include "services/attribution/FacebookController.h"

namespace StatStoreTests {
namespace {

using Engine::NetworkReachability;
using Tovane::GameMaster::TovGm;
using Tovane::GameMaster::TovGmRemoteSettings;
using Tovane::Services::GameBaseController;

/// An initialize answer with this minimum client version in its game settings.
std::string AnswerWithMinimum(float minClientVersion, const std::string& settings = "{}") {
    // The game settings travel as JSON text inside the JSON answer, hence the inner dump(); the
    // remote settings are passed in as text for the same reason. The receiver has to parse each of
    // them a second time.
    Engine::Json gameSettings{{"facebookId", "fb1"}, {"minClientVersion", minClientVersion}};
    return Engine::Json{{"ServerReturnCode", 0},
                        {"playerId", 42},
                        {"gameSettings", gameSettings.dump()},
                        {"settings", settings}}
        .dump();
}

// Adds a way to compare the order of stages that leave no trace but a log line.
class StartUpOrderTest : public StartUpTest {
protected:
    /// The index of the first console line holding the text; -1 when none does.
    int LineOf(const std::string& text) const {
        const auto& lines = console.lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        // A caller must rule out -1 before comparing positions, because a missing line would
        // otherwise count as the earliest.
        return -1;
    }
};

TEST_F(StartUpOrderTest, CreationLoadsThePlayerDataWhileTheBackendClientBuildsItsModulesAndSendsNothing) {
    // The event fires during creation, so the handler has to be in place beforehand. Finding the
    // remote settings module present and the cross promotion module absent pins the loading to a
    // point between the two.
    bool loadedBetweenSettingsAndCrossPromotion = false;
    Tovane::Data::TovPlayerData::TovPlayerDataLoaded.Add([&] {
        loadedBetweenSettingsAndCrossPromotion = TovGm::RemoteSettings() && !TovGm::CrossPromotion();
    });
    CreateStartUp();
    EXPECT_TRUE(loadedBetweenSettingsAndCrossPromotion);
    EXPECT_TRUE(Tovane::GameMaster::TovGmPlayerStats::IsInitialized());
    EXPECT_NE(TovGm::CrossPromotion(), nullptr);
    EXPECT_EQ(Engine::Application::targetFrameRate, 60);
    // The object has moved to the scene that is kept across scene loads, so the start survives a
    // change of scene.
    EXPECT_EQ(startUp->gameObject()->scene(), loop().dontDestroyOnLoadScene());
    EXPECT_EQ(server.requestCount(), 0u) << "the request waits for the start handler";
    EXPECT_FALSE(startUp->IsInitialized());
}

TEST_F(StartUpOrderTest,
       InitializedFollowsTheSettingsByOneFixedStepAndRunsReportingThenTheGameThenTheVersionCheck) {
    // The rate is sent as text, as remote values are, and has to arrive in the game configuration
    // as the number 3.25.
    server.Script("/tracker/initialize", {.body = AnswerWithMinimum(0.5f, R"({"baseFireRate": "3.25"})")});
    CreateStartUp();
    // The game controller queues its set-up after the start-up's creation.
    GameBaseController::Initialized.Add([](bool) { Engine::Debug::Log("game set-up"); });
    int receivedFrame = -1;
    int initializedFrame = -1;
    float fireRateWhenInitialized = 0;
    TovGmRemoteSettings::RemoteSettingsReceived.Add([&](bool) { receivedFrame = Engine::Time::frameCount; });
    GameBaseController::Initialized.Add([&](bool) {
        initializedFrame = Engine::Time::frameCount;
        // Read inside the handler, because the point is that the settings are already applied when
        // the event is raised, not merely some time later.
        fireRateWhenInitialized = Game::Scripts::GameConfig::Instance().BaseFireRate;
    });

    ASSERT_TRUE(StartedUp());
    // StepUntil runs one fixed step per frame, so one frame later means one fixed step later.
    EXPECT_EQ(initializedFrame, receivedFrame + 1);
    EXPECT_FLOAT_EQ(fireRateWhenInitialized, 3.25f);
    const int reporting = LineOf("Initial session date set!");
    const int game = LineOf("game set-up");
    const int versionCheck = LineOf("ClientVersion: 1");
    // This check excludes a missing reporting line, and the two that follow do the same for the
    // others: a line that was not found has position -1 and could not be greater than the one
    // before it.
    EXPECT_GE(reporting, 0);
    EXPECT_LT(reporting, game);
    EXPECT_LT(game, versionCheck);
    EXPECT_EQ(Received("/tracker/initialize").size(), 1u);
}

TEST_F(StartUpOrderTest, TheRequestWaitsForConnectivityAndFlappingBeforeItStartsItOnce) {
    // The answer is scripted although the test begins offline, since the request is sent later in
    // the same run.
    server.Script("/tracker/initialize", {.body = AnswerWithMinimum(0.5f)});
    SetReachability(NetworkReachability::NotReachable);
    CreateStartUp();
    ASSERT_TRUE(StartedUp()) << "offline, the stored settings settle the start";
    Run(2);
    EXPECT_EQ(server.requestCount(), 0u);

    // The connection appears, drops and returns as another kind of network, each state lasting 1.1
    // s. However often it changes, one request in total is expected.
    SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Run(1.1);
    SetReachability(NetworkReachability::NotReachable);
    Run(1.1);
    SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Run(1.1);
    ASSERT_TRUE(WaitForReceived(1));
    // Leaves time for a second request to show up before they are counted.
    Run(1.1);
    EXPECT_EQ(Received("/tracker/initialize").size(), 1u);
    EXPECT_TRUE(StepUntil([] { return TovGm::IsInitialized(); }));
}

/// Starts that never reach a backend: each settles from the stored settings in the first fixed step.
struct OfflineStart {
    const char* name;
    /// Empty: no backend address; "refused": a port nobody listens on; else the test server.
    std::string backend;
    NetworkReachability reachability;
};

class OfflineStartUpTest : public StartUpTest, public testing::WithParamInterface<OfflineStart> {};

TEST_P(OfflineStartUpTest, SettlesFromTheStoredSettings) {
    const OfflineStart& start = GetParam();
    // Stored before creation, because the start reads it in place of an answer. The value 4.5 is
    // delivered by nothing else here, so finding it later proves its source.
    Engine::PlayerPrefs::SetString("settings", R"({"baseFireRate": "4.5"})");
    if (start.backend == "refused") {
        // Starting a server and letting it go out of scope at the end of this block gives an
        // address that was just in use and now refuses connections.
        TestSupport::TestHttpServer closed;
        ASSERT_TRUE(closed.Start());
        Tovane::Data::AppSettings::SetBackendUrl(closed.baseUrl());
    } else if (start.backend.empty()) {
        Tovane::Data::AppSettings::SetBackendUrl("");
    }
    SetReachability(start.reachability);
    CreateStartUp();
    ASSERT_TRUE(StartedUp());
    EXPECT_FLOAT_EQ(Game::Scripts::GameConfig::Instance().BaseFireRate, 4.5f);
    // The count is that of the fixture's server, which in the case without connectivity is still
    // the configured backend.
    EXPECT_EQ(server.requestCount(), 0u);
    // Started and initialized are separate states: the game runs on stored settings while the
    // backend client has had no answer.
    EXPECT_FALSE(TovGm::IsInitialized());
}

// The generator turns the name field into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Starts, OfflineStartUpTest,
    testing::Values(OfflineStart{"NoBackendAddress", "", NetworkReachability::ReachableViaLocalAreaNetwork},
                    OfflineStart{"NoConnectivity", "server", NetworkReachability::NotReachable},
                    OfflineStart{"BackendRefuses", "refused",
                                 NetworkReachability::ReachableViaLocalAreaNetwork}),
    [](const testing::TestParamInfo<OfflineStart>& info) { return info.param.name; });

/// The minimum-version check after an online start.
struct VersionCase {
    const char* name;
    const char* clientVersion;
    // Zero stands for no delivered minimum and leaves the built-in one in force.
    float deliveredMinimum;
    bool updateRequired;
};

class VersionCheckTest : public StartUpTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, RegistersTheUpdatePopupOnlyForAnOlderClient) {
    const VersionCase& check = GetParam();
    Engine::Application::version = check.clientVersion;
    // The popup manager exists before the start-up, so that the version check finds it; the
    // counter sees each popup registered with it.
    auto* popups = Engine::GameObject::Create("Popups")->AddComponent<Tovane::Navigation::PopupManager>();
    int registered = 0;
    popups->IncomingPopupScreen.Add([&] { ++registered; });
    server.Script("/tracker/initialize", {.body = AnswerWithMinimum(check.deliveredMinimum)});
    CreateStartUp();
    ASSERT_TRUE(StartedUp());
    EXPECT_EQ(registered, check.updateRequired ? 1 : 0);
    EXPECT_EQ(Logged("Min Client Version requirement does NOT satisfied!"), check.updateRequired);
}

// Versions are compared as numbers made of the first two parts: "1.3.9" counts as 1.3 and is older
// than 1.4, while "1.4" equals the minimum and passes. A version that is not a number skips the
// comparison, so no update is asked for.
INSTANTIATE_TEST_SUITE_P(Versions, VersionCheckTest,
                         testing::Values(VersionCase{"OlderThanDelivered", "1.3", 1.4f, true},
                                         VersionCase{"DeliveredZeroKeepsTheBuiltInMinimum", "1.3", 0, false},
                                         VersionCase{"EqualToDelivered", "1.4", 1.4f, false},
                                         VersionCase{"ThreePartVersionByItsFirstTwo", "1.3.9", 1.4f, true},
                                         VersionCase{"NotANumberIsNotCompared", "beta", 1.4f, false}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

TEST_F(StartUpTest, QualitySettingsScaleTheResolutionTheScreenHadAtStart) {
    Engine::Screen::SetResolution(1080, 1920);
    CreateStartUp();
    Engine::Screen::SetResolution(800, 600); // a later change does not move the base
    // The event belongs to the backend client and not to the start-up, so it can still be raised
    // after the start-up is destroyed below.
    auto& applied = TovGm::LiveTune()->QualitySettingsApplied;
    // The tested levels lie on a line from half size at 1 to full size at 10. Level 4 gives 0.5 +
    // 3/18 = 0.6666667, so 1080 by 1920 becomes 720 by 1280.
    applied.Raise(4);
    EXPECT_EQ(Engine::Screen::width(), 720);
    EXPECT_EQ(Engine::Screen::height(), 1280);
    EXPECT_TRUE(Engine::Screen::fullScreen());
    EXPECT_TRUE(Logged("QualitySetting: 4Multiplier: 0.6666667"));
    EXPECT_TRUE(Logged("Resolution is set. W: 720, H: 1280"));
    // Full size again after a reduction shows that each level scales the size from the start, not
    // the current one; otherwise the result would stay at 720 by 1280.
    applied.Raise(10);
    EXPECT_EQ(Engine::Screen::width(), 1080);
    EXPECT_EQ(Engine::Screen::height(), 1920);
    applied.Raise(1);
    EXPECT_EQ(Engine::Screen::width(), 540);
    EXPECT_EQ(Engine::Screen::height(), 960);

    Engine::Object::DestroyImmediate(startUp->gameObject());
    applied.Raise(4);
    EXPECT_EQ(Engine::Screen::width(), 540) << "a destroyed start-up no longer listens";
}

TEST_F(StartUpTest, APauseOnceStartedStoresLastActiveAtWritesDirtyStatsAndReportsTheSession) {
    server.Script("/tracker/initialize", {.body = AnswerWithMinimum(0.5f)});
    server.Script("/tracker/sessionEnd", {.body = "{}"});
    CreateStartUp();
    ASSERT_TRUE(StartedUp());
    ASSERT_TRUE(StepUntil([] { return TovGm::IsInitialized(); }));
    Run(1.5); // a session of a whole second, which reporting sends
    Game::Scripts::PlayerData::Instance().SetPlayerCoin(321);
    // A step by itself does not write the changed coin count. This makes sure the value found
    // after the pause was written because of the pause.
    Step();
    EXPECT_NE(Stored("PlayerCoin"), (Engine::Json{{"int", 321}}));

    const auto before = Engine::DateTime::UtcNow();
    loop().SendApplicationPause(true);
    Step();
    EXPECT_EQ(Stored("PlayerCoin"), (Engine::Json{{"int", 321}}));
    EXPECT_GE(Tovane::Data::TovPlayerData::LastActiveAt().Ticks(), before.Ticks());
    // The stored form is an object with a single entry, so its first value is the tick count,
    // whatever the key.
    const Engine::Json stored = Stored("LastActiveAt"); // {"kind": ticks}
    ASSERT_TRUE(stored.is_object() && !stored.empty());
    EXPECT_EQ(stored.begin().value(), Tovane::Data::TovPlayerData::LastActiveAt().Ticks());
    // The report crosses a real connection, so it is waited for rather than expected right after
    // the pause.
    EXPECT_TRUE(StepUntil([this] { return !Received("/tracker/sessionEnd").empty(); }));
}

TEST_F(StartUpTest, ASocialSdkErrorIsLoggedAndTheStartGoesOn) {
    server.Script("/tracker/initialize", {.body = AnswerWithMinimum(0.5f)});
    // The failing SDK has to be in place before creation, since the start itself initializes it.
    Tovane::Services::FacebookController::Instance().SetSdk(
        std::make_unique<ServicesTests::ThrowingSocialSdk>());
    CreateStartUp();
    // Frames without fixed steps: the start handler sends the request and the answer arrives before
    // the fixed step that starts the services, so the SDK is asked at once there.
    ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    Step();
    EXPECT_TRUE(Logged("Facebook Initialization Failed! Reason: no app id"));
    // The error stays inside the social service: it is logged, and the controller still becomes
    // initialized.
    EXPECT_TRUE(StartedUp());
}

} // namespace
} // namespace StatStoreTests
