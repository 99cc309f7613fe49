#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/RemoteSettingsTest.h"
#include "backend/TestHost.h"
#include "backend/TovGm.h"
#include "backend/TovGmCrossPromotion.h"
#include "backend/TovGmLiveTune.h"
#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "platform/core/GameObject.h"
#include "platform/services/SimulatedAdMediation.h"
#include "services/ads/AdController.h"
#include "services/ads/TovAd.h"

namespace StatStoreTests {

/// The loading overlay as the navigation layer keeps it: one active content type; closing runs the
/// follow-up at once.
struct OverlayRecord final : Tovane::Ads::AdLoadingOverlay {
    std::string active;
    std::vector<std::string>* log = nullptr;
    void Open(const std::string& contentType) override {
        active = contentType;
        log->push_back("overlay open " + contentType);
    }
    std::string ActiveContentType() const override { return active; }
    void CloseAndDo(std::function<void()> action) override {
        log->push_back("overlay close " + active);
        active.clear();
        action();
    }
};

/// An ad object (TovAd and AdController) over the simulated mediation, online, with the backend
/// client constructed (live tune done unless a test says otherwise) and the stat store up. Every ad
/// event is recorded as text ("finished RewardedVideo Watched").
class AdsTest : public RemoteSettingsTest {
protected:
    using TovAd = Tovane::Ads::TovAd;
    using AdController = Tovane::Ads::AdController;
    using AdFormat = Tovane::Ads::AdFormat;
    using AdUserResult = Tovane::Ads::AdUserResult;
    using AdNetworkResult = Tovane::Ads::AdNetworkResult;

    void SetUp() override {
        RemoteSettingsTest::SetUp();
        GoOnline();
        Tovane::Plugins::TovStats::PlayerStats::Initialize(Game::Scripts::PlayerData::Instance().Stats);
        Tovane::Data::TovPlayerData::IsFirstSession = false;
        Tovane::GameMaster::TovGm gm(std::make_unique<TestHost>(), {});
        Tovane::GameMaster::TovGm::LiveTune()->IsTuningCompleted = true;
        Record();
    }

    /// Builds the ad object; the SDK's networks answer as given.
    void MakeAds(std::vector<Engine::SimulatedNetwork> networks = {{"NetA", 1.0, 2.0, 250}}) {
        auto* object = Engine::GameObject::Create("Ads");
        ad = object->AddComponent<TovAd>();
        Engine::SimulatedAdSettings settings;
        settings.networks = std::move(networks);
        settings.adSeconds = 5;
        auto made = std::make_unique<Engine::SimulatedAdMediation>(settings);
        sdk = made.get();
        ad->SetMediation(std::move(made));
        auto overlayMade = std::make_unique<OverlayRecord>();
        overlay = overlayMade.get();
        overlay->log = &adEvents;
        ad->SetLoadingOverlay(std::move(overlayMade));
        controller = object->AddComponent<AdController>();
    }

    /// The backend answers with these remote settings; they settle a fixed step later.
    void SettleSettings(const std::string& settings = "{}") {
        Deliver(settings);
        Step(2);
    }

    void Record() {
        TovAd::AdRequestResult.Add([this](AdFormat f, AdNetworkResult r) {
            adEvents.push_back("loaded " + std::string(Tovane::Ads::ToString(f)) +
                               (r == AdNetworkResult::Fill ? " Fill" : " Fail"));
        });
        TovAd::AdStarted.Add(
            [this](AdFormat f) { adEvents.push_back("started " + std::string(Tovane::Ads::ToString(f))); });
        TovAd::AdFinished.Add([this](AdFormat f, AdUserResult r) {
            adEvents.push_back("finished " + std::string(Tovane::Ads::ToString(f)) + " " +
                               std::string(Tovane::Ads::ToString(r)));
        });
        TovAd::RewardedVideoFinished.Add(
            [this](const std::string& reason, AdUserResult r, const std::string& net) {
                adEvents.push_back("rewarded " + reason + " " + std::string(Tovane::Ads::ToString(r)) + " " +
                                   net);
            });
        AdController::InterstitialCantBeWatched.Add([this] { adEvents.push_back("interstitial refused"); });
    }

    /// The recorded events that start with the text.
    std::vector<std::string> EventsStartingWith(const std::string& start) const {
        std::vector<std::string> found;
        for (const std::string& e : adEvents)
            if (e.rfind(start, 0) == 0) found.push_back(e);
        return found;
    }

    int Occurrences(const std::string& text) const {
        int count = 0;
        for (auto& line : console.lines())
            count += line.text.find(text) != std::string::npos;
        return count;
    }

    TovAd* ad = nullptr;
    AdController* controller = nullptr;
    Engine::SimulatedAdMediation* sdk = nullptr;
    OverlayRecord* overlay = nullptr;
    std::vector<std::string> adEvents;
};

} // namespace StatStoreTests
