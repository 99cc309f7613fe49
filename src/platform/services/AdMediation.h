#pragma once
#include <string>
#include <vector>

namespace Engine {

/// What the ad mediation SDK is started with: the app's id and a zone id per format, and the
/// consent flags as text ("1" or "0").
struct AdMediationConfig {
    std::string appId;
    std::string bannerZoneId;
    std::string interstitialZoneId;
    std::string rewardedVideoZoneId;
    std::string offerWallZoneId;
    std::string userConsent;
    std::string subjectToGdpr;
};

enum class BannerPosition { Top, Bottom };

/// The SDK's callbacks, all delivered on the main thread. eCPM values are in the SDK's unit
/// (hundredths). Every callback does nothing by default.
class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;
    virtual void OnBannerReady(const std::string& /*network*/, double /*ecpm*/) {}
    virtual void OnBannerFailed(const std::string& /*error*/) {}
    virtual void OnInterstitialReady(const std::string& /*network*/, double /*ecpm*/) {}
    virtual void OnInterstitialFailed(const std::string& /*error*/) {}
    virtual void OnInterstitialShown() {}
    virtual void OnInterstitialDismissed() {}
    virtual void OnRewardedVideoReady(const std::string& /*network*/, double /*ecpm*/) {}
    virtual void OnRewardedVideoFailed(const std::string& /*error*/) {}
    virtual void OnRewardedVideoShown() {}
    virtual void OnRewardedVideoCompleted() {}
    virtual void OnRewardedVideoDismissed() {}
    virtual void OnOfferWallReady(const std::string& /*network*/, double /*ecpm*/) {}
    virtual void OnOfferWallFailed(const std::string& /*error*/) {}
    virtual void OnOfferWallDismissed() {}
    virtual void OnVirtualCurrencySpent(const std::string& /*network*/, const std::string& /*currency*/,
                                        double /*amount*/) {}
};

/// An ad mediation SDK: loads one ad per format at a time from its networks and shows it full
/// screen (the banner at the edge of the screen). Main thread only.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Start(const AdMediationConfig& config) = 0;
    /// Receives every callback from now on; null: none. Not owned.
    virtual void SetListener(AdMediationListener* listener) = 0;

    virtual void LoadBanner(BannerPosition position, bool autoShow) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadOfferWall() = 0;
    virtual bool IsOfferWallReady() const = 0;
    virtual void ShowOfferWall() = 0;

    /// The app went to the background: pause, then stop; back: start, then resume. Nothing is
    /// delivered while paused or stopped.
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void StartAds() = 0;
    virtual void Resume() = 0;
    /// Opens the SDK's test suite for these zones.
    virtual void StartTestSuite(const std::vector<std::string>& zoneIds) = 0;
};

} // namespace Engine
