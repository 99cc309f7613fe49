#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdMediation.h"
#include "platform/services/StandInConfig.h"
#include "platform/ui/Text.h"

namespace Engine {

/// One simulated ad network: the chance that a load fills, the seconds a load takes and the eCPM
/// it pays (in the SDK's unit, hundredths).
struct SimulatedNetwork {
    std::string name;
    double fillRate = 1;
    double loadLatency = 1;
    double ecpm = 100;
};

/// The simulation's settings, section "ads" of the stand-in configuration.
struct SimulatedAdSettings {
    /// Asked in order of falling eCPM; a load waits for each network it asks.
    std::vector<SimulatedNetwork> networks{{"SimNet", 0.9, 1.0, 150}};
    /// Real seconds a full-screen ad plays before it counts as watched.
    double adSeconds = 5;
    /// Currency paid when an offer wall is watched to its end; 0: none.
    double offerWallReward = 0;
    std::uint32_t seed = 1;

    /// Reads the section; an out-of-range value is logged and replaced by its default.
    static SimulatedAdSettings FromConfig(const ConfigSection& section);
};

/// The desktop ad mediation: each load asks the simulated networks on the engine's real-time clock
/// (seeded, so a run repeats), a shown ad is a full-screen overlay on the UI that plays for
/// adSeconds and can be closed early with its close button, and the banner is a strip at the bottom
/// of the screen. Callbacks arrive in the frame loop's PreUpdate.
class SimulatedAdMediation final : public AdMediation {
public:
    explicit SimulatedAdMediation(
        SimulatedAdSettings settings = SimulatedAdSettings::FromConfig(StandInConfig::Load("ads")));
    ~SimulatedAdMediation() override;
    SimulatedAdMediation(const SimulatedAdMediation&) = delete;
    SimulatedAdMediation& operator=(const SimulatedAdMediation&) = delete;

    bool IsInitialized() const override { return _started; }
    void Start(const AdMediationConfig& config) override;
    void SetListener(AdMediationListener* listener) override { _listener = listener; }

    void LoadBanner(BannerPosition position, bool autoShow) override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override { Request(Format::Interstitial); }
    bool IsInterstitialReady() const override { return IsReady(Format::Interstitial); }
    void ShowInterstitial() override { Show(Format::Interstitial); }
    void LoadRewardedVideo() override { Request(Format::RewardedVideo); }
    bool IsRewardedVideoReady() const override { return IsReady(Format::RewardedVideo); }
    void ShowRewardedVideo() override { Show(Format::RewardedVideo); }
    void LoadOfferWall() override { Request(Format::OfferWall); }
    bool IsOfferWallReady() const override { return IsReady(Format::OfferWall); }
    void ShowOfferWall() override { Show(Format::OfferWall); }

    void Pause() override { _paused = true; }
    void Stop() override { _stopped = true; }
    void StartAds() override { _stopped = false; }
    void Resume() override { _paused = false; }
    void StartTestSuite(const std::vector<std::string>& zoneIds) override;

    /// A full-screen ad is on screen.
    bool IsShowingAd() const { return _showing.has_value(); }
    /// The player's close button: ends the ad on screen; before its end it counts as not watched.
    void CloseAd();
    bool IsBannerShown() const { return static_cast<bool>(_banner); }
    const AdMediationConfig& config() const { return _config; }

private:
    enum class Format { Banner, Interstitial, RewardedVideo, OfferWall };
    struct Slot {
        bool loading = false;
        bool ready = false;
        bool filled = false;
        double dueAt = 0;
        SimulatedNetwork network;
    };
    struct Showing {
        Format format;
        double endsAt;
    };

    bool IsReady(Format format) const { return _slots[static_cast<int>(format)].ready; }
    Slot& SlotOf(Format format) { return _slots[static_cast<int>(format)]; }
    void Request(Format format);
    void Deliver(Format format);
    void Fail(Format format, const std::string& error);
    void Show(Format format);
    void Finish(bool watchedToEnd);
    void Tick();
    void OpenAdScreen(Format format, const std::string& network);
    void Dismissed(Format format);

    SimulatedAdSettings _settings;
    std::mt19937 _random;
    AdMediationConfig _config;
    AdMediationListener* _listener = nullptr;
    bool _started = false;
    bool _paused = false;
    bool _stopped = false;
    bool _bannerWanted = false;
    std::array<Slot, 4> _slots;
    std::optional<Showing> _showing;
    Ref<GameObject> _adScreen;
    Ref<Text> _countdown;
    Ref<GameObject> _banner;
    Event<>::Handle _tick = 0;
};

} // namespace Engine
