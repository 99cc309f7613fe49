#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/services/AdMediation.h"
#include "runtime/logging/TovLog.h"
#include "services/ads/AdLoadingOverlay.h"
#include "services/ads/AdTypes.h"

namespace Tovane::Ads {

/// The wrapper of the ad mediation SDK: starts it, keeps one ad of each active format loaded through
/// a queue that loads one at a time (at most one a second, only online and once live tune is done),
/// shows ads on request and turns the SDK's callbacks into the class-wide events below. Sits on the
/// object of the AdController. Main thread only; the SDK must call back on it.
class TovAd : public Engine::Behaviour, private Engine::AdMediationListener {
public:
    Logging::TovLog Log{"TovAd", Logging::DebugLevels::Info};

    // Scene settings: the platforms the configuration covers, the SDK's ids per platform, the format
    // switches (AND-ed with the AdController's choice) and the desktop simulation without an SDK.
    bool Android = true;
    bool iOS = false;
    std::string AndroidId = "tovane-android";
    std::string iOSId = "tovane-ios";
    std::string BannerIdAndroid = "banner-android", BannerIdiOS = "banner-ios";
    std::string InterstitialIdAndroid = "interstitial-android", InterstitialIdiOS = "interstitial-ios";
    std::string RewardedIdAndroid = "rewarded-android", RewardedIdiOS = "rewarded-ios";
    std::string OfferWallIdAndroid = "offerwall-android", OfferWallIdiOS = "offerwall-ios";
    bool IsBannerActive = true;
    bool IsInterstitialActive = true;
    bool IsRewardedVideoActive = true;
    bool IsOfferWallActive = true;
    bool SucceedRewardedInEditor = true;
    bool BadConnectionInEditor = false;
    /// Seconds.
    int AvailableAfterInEditor = 10;

    template <class V> void Fields(V& v) {
        v("Android", Android);
        v("iOS", iOS);
        v("AndroidId", AndroidId);
        v("iOSId", iOSId);
        v("BannerIdAndroid", BannerIdAndroid);
        v("BannerIdiOS", BannerIdiOS);
        v("InterstitialIdAndroid", InterstitialIdAndroid);
        v("InterstitialIdiOS", InterstitialIdiOS);
        v("RewardedIdAndroid", RewardedIdAndroid);
        v("RewardedIdiOS", RewardedIdiOS);
        v("OfferWallIdAndroid", OfferWallIdAndroid);
        v("OfferWallIdiOS", OfferWallIdiOS);
        v("IsBannerActive", IsBannerActive);
        v("IsInterstitialActive", IsInterstitialActive);
        v("IsRewardedVideoActive", IsRewardedVideoActive);
        v("IsOfferWallActive", IsOfferWallActive);
        v("SucceedRewardedInEditor", SucceedRewardedInEditor);
        v("BadConnectionInEditor", BadConnectionInEditor);
        v("AvailableAfterInEditor", AvailableAfterInEditor);
    }

    /// An ad finished loading.
    static inline Engine::Event<AdFormat, AdNetworkResult> AdRequestResult;
    /// An interstitial or rewarded video began to play.
    static inline Engine::Event<AdFormat> AdStarted;
    /// An ad was closed, or a rewarded request ended without a video.
    static inline Engine::Event<AdFormat, AdUserResult> AdFinished;
    /// A rewarded video was closed: (reason, result, network name).
    static inline Engine::Event<const std::string&, AdUserResult, const std::string&> RewardedVideoFinished;
    /// The offer wall reported spent virtual currency: (true, amount).
    static inline Engine::Event<bool, double> AdRewardResult;
    static inline Engine::Event<bool> BannerVisibilityStateChanged;
    /// Raised with IsRewardedVideoWatchable when the rewarded caching flag is set or connectivity changes.
    static inline Engine::Event<bool> RewardedVideoWatchableStateChanged;

    static inline bool IsBannerReady = false;
    /// The banner is wanted on screen and is shown when it becomes ready.
    static inline bool WaitForBannerReady = false;
    static bool IsBannerVisible() { return _isBannerVisible; }
    /// A different value is stored and raises BannerVisibilityStateChanged.
    static void SetIsBannerVisible(bool value);
    /// The last loaded ad of Banner, Interstitial and RewardedVideo.
    static inline std::map<AdFormat, AdInfo> AdInfoDictionary{
        {AdFormat::Banner, {}}, {AdFormat::Interstitial, {}}, {AdFormat::RewardedVideo, {}}};

    /// An interstitial, rewarded or offer-wall load is outstanding (the banner does not count).
    static bool IsCachingInProgress();
    bool IsInterstitialReady() const;
    bool IsRewardedVideoReady() const;
    bool IsOfferWallReady() const;
    /// Connected, and a rewarded video is ready or loading.
    bool IsRewardedVideoWatchable() const;

    /// Replaces the SDK before it starts (it starts once connected). Default: the desktop stand-in.
    void SetMediation(std::unique_ptr<Engine::AdMediation> mediation);
    Engine::AdMediation* Mediation() const { return _sdk.get(); }
    /// The overlay of the rewarded wait; without one the wait shows nothing.
    void SetLoadingOverlay(std::unique_ptr<AdLoadingOverlay> overlay) { _overlay = std::move(overlay); }

    /// Sets each format switch to (scene switch AND argument); once connected, starts the SDK and
    /// caches the active formats.
    void EnableAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo,
                   bool enableOfferWall);
    /// Stops caching, empties the queue, turns every format off and hides the banner.
    void DisableAllAds();
    /// The banner is always at the bottom: top is ignored.
    void StartBannerAd(bool top);
    /// reCacheIfFails is ignored.
    void ToggleBannerVisibility(bool show, bool reCacheIfFails);
    /// Shows the loaded interstitial one fixed step later; false when off or not loaded.
    bool StartInterstitialAd();
    /// Shows the rewarded video, or waits up to 5 seconds for one that is loading; a wait that ends
    /// without a video (failed load or time-out) raises AdFinished(RewardedVideo, NotAvailable).
    void StartRewardedVideo(const std::string& reason);
    void StartOfferWall();
    void CacheBanner(bool ignoreCachingInProgress);
    void CacheInterstitial();
    void CacheRewardedVideo();
    void CacheOfferWall();
    void TestUI();

    void Awake() override;
    void OnApplicationPause(bool isPaused) override;
    void OnDestroy() override;

    /// Seconds the rewarded wait lasts.
    static constexpr int _loadingTimeout = 5;

private:
    void Initialize();
    void CacheActiveAds();
    Engine::Routine CacheAdsCoroutine();
    void Enqueue(void (*load)(TovAd&));
    void SetRewardedVideoCaching(bool value);
    void ShowBanner();
    void HideBanner();
    void WaitForRewardedVideo();
    void OnRewardedWaitResult(AdFormat format, AdNetworkResult result);
    void CheckRewardedWaitTimeout();
    void SimulateRewardedVideo();
    bool OverlayStillLoading() const;
    /// Runs the action after the delay (real time) unless this component is gone by then.
    void Later(float seconds, std::function<void(TovAd&)> action);
    static bool LiveTuneDone();
    static bool SwitchedOff(const char* key);

    void OnBannerReady(const std::string& network, double ecpm) override;
    void OnBannerFailed(const std::string& error) override;
    void OnInterstitialReady(const std::string& network, double ecpm) override;
    void OnInterstitialFailed(const std::string& error) override;
    void OnInterstitialShown() override;
    void OnInterstitialDismissed() override;
    void OnRewardedVideoReady(const std::string& network, double ecpm) override;
    void OnRewardedVideoFailed(const std::string& error) override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoCompleted() override;
    void OnRewardedVideoDismissed() override;
    void OnOfferWallReady(const std::string& network, double ecpm) override;
    void OnOfferWallFailed(const std::string& error) override;
    void OnOfferWallDismissed() override;
    void OnVirtualCurrencySpent(const std::string& network, const std::string& currency,
                                double amount) override;

    std::string _rewardedVideoReason;
    bool _videoWatchedState = false;
    Engine::AdMediationConfig _config;
    std::deque<void (*)(TovAd&)> _cacheQueue;
    std::string _cacheCoroutine;
    std::unique_ptr<Engine::AdMediation> _sdk;
    std::unique_ptr<AdLoadingOverlay> _overlay;
    Engine::Event<AdFormat, AdNetworkResult>::Handle _rewardedWait = 0;
    /// Counts the rewarded waits started; the last one is the current wait.
    int _rewardedWaits = 0;
    Engine::Event<bool>::Handle _connectivityHandle = 0;

    static inline bool _isBannerCachingInProgress = false;
    static inline bool _isInterstitialCachingInProgress = false;
    static inline bool _isRewardedVideoCachingInProgress = false;
    static inline bool _isOfferWallCachingInProgress = false;
    static inline bool _isBannerVisible = false;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Ads
