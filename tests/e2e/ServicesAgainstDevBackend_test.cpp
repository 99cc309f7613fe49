/*
 * Runs the ad wrapper, the attribution controller and the backend client together against a local
 * backend process, and checks what arrives by reading the backend's database. The fixture starts
 * the process, loads a first-launch player and initializes the client through a host that passes
 * on the services' static state. A test then shows an ad or lets an attribution answer come in,
 * runs frames until the report is stored and compares its fields as text. The client has to be
 * initialized first, because the expected reports contain the player id.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/TempFolder.h"
#include "backend/BackendTest.h"
#include "backend/TovGmLiveTune.h"
#include "core/data/PlayerData.h"
#include "core/data/TovPlayerData.h"
#include "core/stats/PlayerStats.h"
#include "platform/core/GameObject.h"
#include "platform/services/LocalAttributionService.h"
#include "platform/services/SimulatedAdMediation.h"
#include "services/ads/AdController.h"
#include "services/ads/TovAd.h"
#include "services/attribution/AdjustController.h"
#include "services/attribution/DeeplinkController.h"
#include "services/attribution/MainThreadQueue.h"
#include "tools/devbackend/DevBackendProcess.h"

namespace StatStoreTests {
namespace {

using Tovane::Ads::AdFormat;
using Tovane::Ads::TovAd;
using Tovane::Data::TovPlayerData;
using Tovane::GameMaster::TovGm;

/// The backend client's host over the services, as the start-up wires it: the ad wrapper's events
/// and facts, the deep-link check and the stored referral fields.
struct ServicesHost final : Tovane::GameMaster::TovGmHost {
    using AdNetworkResult = Tovane::GameMaster::AdNetworkResult;
    // Has to be set before the host is moved into the client, since the fixture gives up its
    // pointer there.
    std::string serverUrl;
    Engine::Event<bool> pauseStateChanged;

    std::string ServerUrl() const override { return serverUrl; }
    int GameId() const override { return 14; }
    int PlatformId() const override { return 0; }
    int Environment() const override { return 1; }
    std::string DeviceId() const override { return "e2e-services"; }
    std::string AdvertisingId() const override { return ""; }
    int UserAge() const override { return 0; }
    std::string SystemLanguage() const override { return "English"; }
    // These getters read the static player data at the time of the call, so referral fields stored
    // by an attribution after the start-up appear in the next report.
    std::string CrossPromotionId() const override { return TovPlayerData::CrossPromotionId; }
    std::string CrossPromotionSource() const override { return TovPlayerData::CrossPromotionSource; }
    std::string NonEmptyRefSource() const override { return TovPlayerData::GetNonEmptyRefSource(); }
    std::string AdjustId() const override { return TovPlayerData::AdjustId(); }
    std::string RefCampaign() const override { return TovPlayerData::RefCampaign; }
    std::string RefAdGroup() const override { return TovPlayerData::RefAdGroup; }
    std::string RefCreative() const override { return TovPlayerData::RefCreative; }
    bool AdjustIdUpdated() const override { return TovPlayerData::AdjustIdUpdated(); }
    void SetAdjustIdUpdated(bool value) override { TovPlayerData::SetAdjustIdUpdated(value); }
    Engine::Event<bool>& PauseStateChanged() override { return pauseStateChanged; }
    // The action is dropped, so work that waits for the whole game to be initialized doesn't run
    // in these tests.
    void DoAfterGameInitialized(std::function<void()>) override {}
    // Runs the action at once, which holds because SetUp initializes the player stats before it
    // creates the host.
    void DoAfterPlayerStatsInitialized(std::function<void()> action) override { action(); }
    // Passed on to the real controller, so the action waits for the deep-link check that the
    // attribution test completes.
    void DoAfterDeeplinkCheckCompleted(std::function<void(bool, const std::string&)> action) override {
        Tovane::Services::DeeplinkController::DoAfterDeeplinkCheckCompleted(std::move(action));
    }
    Engine::Event<AdFormat>& AdStarted() override { return TovAd::AdStarted; }
    Engine::Event<AdFormat, AdNetworkResult>& AdRequestResult() override { return TovAd::AdRequestResult; }
    // Looked up at the call and returned by value, so the caller gets the network and ecpm as they
    // stand at that moment.
    Tovane::GameMaster::AdInfo AdInfoOf(AdFormat format) const override {
        return TovAd::AdInfoDictionary[format];
    }
    // These runs show nothing: no overlays, no store.
    void OpenOverlay(const std::string&) override {}
    std::string ActiveOverlayContentType() const override { return {}; }
    void CloseOverlay() override {}
    void OpenStorePage(const std::string&) override {}
};

class ServicesAgainstDevBackendTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(Game::Scripts::PlayerData::Instance().Stats);
        Game::Scripts::PlayerData::Instance().Load(); // a first launch
        auto made = std::make_unique<ServicesHost>();
        made->serverUrl = "http://127.0.0.1:" + std::to_string(backend.port());
        // The client takes over the host here. The tests reach it through its static functions, as
        // gm itself goes out of scope with SetUp.
        TovGm gm(std::move(made), {});
        // Tuning is declared complete by hand before Initialize instead of being waited for.
        TovGm::LiveTune()->IsTuningCompleted = true;
        TovGm::Initialize();
        ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    }

    /// The fields of the last request the backend kept for the path, once it has one (frames run
    /// meanwhile, for at most 10 real seconds).
    std::string Stored(const std::string& path) {
        // If no request arrives in time, the failure is recorded with its path and an empty text
        // is returned. This keeps back() off an empty list, and the caller's comparison fails as
        // well.
        const DevBackendTests::DatabaseFile file(database);
        EXPECT_TRUE(WaitUntil([&] { return !file.Requests(path).empty(); })) << path;
        auto stored = file.Requests(path);
        return stored.empty() ? std::string() : stored.back().fields;
    }

    // The order of these members matters: the database path is built from the folder and the
    // backend from the path. They are destroyed in reverse, so the process goes before its folder.
    AppTests::TempFolder folder;
    std::string database = folder.path() + "/backend.sqlite";
    DevBackendTests::DevBackendProcess backend{database};
};

TEST_F(ServicesAgainstDevBackendTest, AShownRewardedVideoAndALoadedBannerAreReportedWithTheirNetworkAndEcpm) {
    auto* object = Engine::GameObject::Create("Ads");
    auto* ad = object->AddComponent<TovAd>();
    Engine::SimulatedAdSettings settings;
    // The 320 given here is expected in the reports as an ecpm of "3.2", a hundredth of it.
    settings.networks = {{"Sim Net", 1, 0.5, 320}};
    ad->SetMediation(std::make_unique<Engine::SimulatedAdMediation>(settings));
    auto* controller = object->AddComponent<Tovane::Ads::AdController>();
    Run(6);
    // The frames before this let the simulated ads load. The banner's load is reported by itself,
    // while the rewarded video is reported after it is started.
    ASSERT_TRUE(ad->IsRewardedVideoReady());
    controller->StartAd(AdFormat::RewardedVideo, "Continue");
    // Waits for outstanding requests first, so that the last stored report is the video's and the
    // count of two below is final.
    ASSERT_TRUE(WaitForRequests());
    const std::string player = std::to_string(TovGm::PlayerId());
    // Fields are stored as name and value pairs in a JSON list, with the values as strings, so
    // this comparison also fixes the order of the fields.
    EXPECT_EQ(Stored("/tracker/watchAd"),
              R"([["playerId",")" + player + R"("],["adType","2"],["ecpm","3.2"],["adNetwork","Sim Net"]])");
    const auto all = DevBackendTests::DatabaseFile(database).Requests("/tracker/watchAd");
    // Has to be an assertion, because the next check indexes the first entry.
    ASSERT_EQ(all.size(), 2u) << "the banner's load, then the rewarded video";
    EXPECT_EQ(all[0].fields,
              R"([["playerId",")" + player + R"("],["adType","3"],["ecpm","3.2"],["adNetwork","Sim Net"]])");
}

TEST_F(ServicesAgainstDevBackendTest, ThePaidAttributionOfAFirstRunReachesTheBackendWithItsReferralFields) {
    Engine::LocalAttributionService::Settings settings;
    settings.delay = 0.01;
    // The space in the campaign and the ampersand in the creative are characters that need
    // escaping in form data. Both must reach the database unchanged.
    settings.answer = Engine::Json{{"network", "Facebook Installs"},
                                   {"campaign", "spring sale"},
                                   {"adgroup", "g1"},
                                   {"creative", "c&d"},
                                   {"adid", "adj-e2e"}};
    auto& adjust = Tovane::Services::AdjustController::Instance();
    adjust.AppToken = "abcdef123456";
    // Token and service are set before Initialize, which starts the attribution. The answer then
    // comes after a short delay, as the frames of the wait run.
    adjust.SetService(std::make_unique<Engine::LocalAttributionService>(settings));
    adjust.Initialize();
    ASSERT_TRUE(WaitUntil([] { return Tovane::Services::DeeplinkController::IsDeeplinkCheckCompleted(); }));
    EXPECT_TRUE(TovPlayerData::IsDeeplinkMode());
    const std::string player = std::to_string(TovGm::PlayerId());
    // The answer's names change on the way: network becomes refSource, adgroup becomes refAdGroup
    // and adid becomes adjustId.
    EXPECT_EQ(
        Stored("/tracker/updatePlayerAdjustAttributes"),
        R"([["playerId",")" + player +
            R"("],["adjustId","adj-e2e"],["refSource","Facebook Installs"],["refCampaign","spring sale"],)"
            R"(["refAdGroup","g1"],["refCreative","c&d"]])");
}

} // namespace
} // namespace StatStoreTests
