/*
 * Loads, shows and reports ads through the mediation held in _sdk. EnableAds waits for a
 * connection, starts the SDK and queues one load per active format; a coroutine then takes at most
 * one load a second from the queue, and none while a full-screen load is outstanding. The SDK's
 * callbacks clear the caching flags, queue further loads and raise the static events that the ad
 * policy listens to. A banner asked for too early is remembered and shown on its fill. A rewarded
 * video asked for during its load waits behind an overlay until a fill, a failure or a time-out.
 */
#include "services/ads/TovAd.h"

#include "backend/TovGm.h"
#include "backend/TovGmLiveTune.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflection/Reflect.h"
#include "platform/services/SimulatedAdMediation.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Tovane::Ads::TovAd);

namespace Tovane::Ads {
namespace {

using Coroutines::CoroutineController;
using Services::InternetConnectionController;

constexpr const char* LoadingOverlayType = "LoadingOverlay";

/// The network's line, built only when it shows: ads load during play.
void LogNetwork(const Logging::TovLog& log, const std::string& network, const char* ecpmLabel, double ecpm,
                std::string_view prefix) {
    if (!log.Passes(Logging::DebugLevels::Info)) return;
    log.Info("Network Name: " + network + " " + ecpmLabel + ": " + Engine::FormatDouble(ecpm), prefix);
}

} // namespace

// ---- state ----

void TovAd::SetIsBannerVisible(bool value) {
    // Listeners hear changes only, so showing a visible banner again raises nothing.
    if (_isBannerVisible == value) return;
    _isBannerVisible = value;
    BannerVisibilityStateChanged.Raise(value);
}

// The banner is left out on purpose of the queue's check: an outstanding banner load does not hold
// back the other formats.
bool TovAd::IsCachingInProgress() {
    return _isInterstitialCachingInProgress || _isRewardedVideoCachingInProgress ||
           _isOfferWallCachingInProgress;
}

// Without a mediation, as before Awake, this and the two checks below answer false.
bool TovAd::IsInterstitialReady() const {
    return _sdk && _sdk->IsInterstitialReady();
}
bool TovAd::IsRewardedVideoReady() const {
    return _sdk && _sdk->IsRewardedVideoReady();
}
bool TovAd::IsOfferWallReady() const {
    return _sdk && _sdk->IsOfferWallReady();
}

// A video still loading counts as watchable because StartRewardedVideo can wait for it behind the
// overlay.
bool TovAd::IsRewardedVideoWatchable() const {
    return InternetConnectionController::HasConnection() &&
           (IsRewardedVideoReady() || _isRewardedVideoCachingInProgress);
}

// Changes to the flag go through here when listeners must hear of them. The event carries the
// recomputed watchable state, not the flag: clearing the flag after a fill can still raise true.
void TovAd::SetRewardedVideoCaching(bool value) {
    _isRewardedVideoCachingInProgress = value;
    RewardedVideoWatchableStateChanged.Raise(IsRewardedVideoWatchable());
}

void TovAd::SetMediation(std::unique_ptr<Engine::AdMediation> mediation) {
    // The old mediation must stop calling this object before it is replaced. The new one gets its
    // listener in Initialize.
    if (_sdk) _sdk->SetListener(nullptr);
    _sdk = std::move(mediation);
}

void TovAd::Awake() {
    // A mediation handed over before Awake is kept; the simulated one is just the fallback.
    if (!_sdk) _sdk = std::make_unique<Engine::SimulatedAdMediation>();
}

void TovAd::OnDestroy() {
    // The caching coroutine runs in the coroutine controller and works on this object, so it has
    // to stop before the object goes.
    if (!_cacheCoroutine.empty() && CoroutineController::IsCoroutineRunning(_cacheCoroutine))
        CoroutineController::StopCoroutine(_cacheCoroutine);
    if (_rewardedWait) AdRequestResult.Remove(_rewardedWait);
    // This subscription captures a plain this pointer, so leaving it behind would call into a
    // destroyed object.
    if (_connectivityHandle) InternetConnectionController::StatusChanged.Remove(_connectivityHandle);
    if (_sdk) _sdk->SetListener(nullptr);
}

// The action gets the ad as its argument and is dropped when the ad is gone by then, so callers
// need not capture this.
void TovAd::Later(float seconds, std::function<void(TovAd&)> action) {
    Engine::Ref<TovAd> self(this);
    CoroutineController::DoAfterGivenTime(seconds, [self, action = std::move(action)] {
        if (self) action(*self);
    });
}

bool TovAd::LiveTuneDone() {
    GameMaster::TovGmLiveTune* liveTune = GameMaster::TovGm::LiveTune();
    // Tuning that is absent or disabled counts as done; otherwise loading would wait for a result
    // that is not coming.
    return !liveTune || !liveTune->IsLiveTuneEnabled() || liveTune->IsTuningCompleted;
}

bool TovAd::SwitchedOff(const char* key) {
    // A key that was never stored reads as 1, so a format is off only after a 0 has been saved for
    // it.
    return Engine::PlayerPrefs::GetInt(key, 1) == 0;
}

// ---- start-up and the caching queue ----

void TovAd::EnableAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo,
                      bool enableOfferWall) {
    // The arguments can switch a format off but never on: a format that is already false stays
    // false, also on a later call.
    IsBannerActive = IsBannerActive && enableBanner;
    IsInterstitialActive = IsInterstitialActive && enableInterstitial;
    IsRewardedVideoActive = IsRewardedVideoActive && enableRewardedVideo;
    IsOfferWallActive = IsOfferWallActive && enableOfferWall;
    Engine::Ref<TovAd> self(this);
    InternetConnectionController::DoAfterConnectionAvailable([self] {
        if (!self) return;
        // The SDK has to be started before the first loads are queued.
        self->Initialize();
        self->CacheActiveAds();
    });
}

void TovAd::Initialize() {
    // Returning here on a repeated call also keeps the connectivity subscription below from being
    // added twice.
    if (_sdk->IsInitialized()) {
        Log.Debug("Ad SDK is already initialized");
        return;
    }
    auto pick = [this](const std::string& android, const std::string& ios) {
        // Android wins when both platform flags are set.
        return Android ? android : (iOS ? ios : std::string());
    };
    _config.appId = pick(AndroidId, iOSId);
    _config.bannerZoneId = pick(BannerIdAndroid, BannerIdiOS);
    _config.interstitialZoneId = pick(InterstitialIdAndroid, InterstitialIdiOS);
    _config.rewardedVideoZoneId = pick(RewardedIdAndroid, RewardedIdiOS);
    _config.offerWallZoneId = pick(OfferWallIdAndroid, OfferWallIdiOS);
    _config.userConsent = "1";
    _config.subjectToGdpr = "1";
    _sdk->Start(_config);
    std::string platforms = std::string(Android ? "Android, " : "") + (iOS ? "iOS" : "");
    std::string formats =
        std::string(IsBannerActive ? "Banner, " : "") + (IsInterstitialActive ? "Interstitial, " : "") +
        (IsRewardedVideoActive ? "Rewarded Video, " : "") + (IsOfferWallActive ? "Offer Wall" : "");
    Log.Info("Ad SDK started. Platforms: " + platforms + " Formats: " + formats +
             " User consent: " + _config.userConsent + " Subject to GDPR: " + _config.subjectToGdpr);
    // With neither platform set, the SDK's callbacks are not connected, and StartRewardedVideo
    // simulates its outcome instead.
    if (Android || iOS) _sdk->SetListener(this);
    // Connectivity is one half of the watchable state, so a change of it has to reach those
    // listeners too.
    _connectivityHandle = InternetConnectionController::StatusChanged.Add(
        [this](bool) { RewardedVideoWatchableStateChanged.Raise(IsRewardedVideoWatchable()); });
}

void TovAd::CacheActiveAds() {
    // The flags are static and can still hold a load from before; a stale full-screen flag would
    // block the queue for good.
    _isBannerCachingInProgress = false;
    _isInterstitialCachingInProgress = false;
    _isOfferWallCachingInProgress = false;
    SetRewardedVideoCaching(false);
    // The queue is first in, first out. With all formats active, the offer wall loads first and
    // the banner is asked for last, after the three full-screen loads have each reported.
    if (IsOfferWallActive) Enqueue([](TovAd& ad) { ad.CacheOfferWall(); });
    if (IsRewardedVideoActive) Enqueue([](TovAd& ad) { ad.CacheRewardedVideo(); });
    if (IsInterstitialActive) Enqueue([](TovAd& ad) { ad.CacheInterstitial(); });
    if (IsBannerActive) Enqueue([](TovAd& ad) { ad.CacheBanner(false); });
    Engine::Routine routine = CacheAdsCoroutine();
    // The key is taken while the routine still holds the coroutine, since the next line moves it
    // away. OnDestroy and DisableAllAds stop the loop by this key.
    _cacheCoroutine = CoroutineController::GenerateKey(routine);
    CoroutineController::StartCoroutine(std::move(routine), _cacheCoroutine, true);
}

void TovAd::Enqueue(void (*load)(TovAd&)) {
    _cacheQueue.push_back(load);
}

Engine::Routine TovAd::CacheAdsCoroutine() {
    while (true) {
        // While a condition fails, the loads stay queued and are looked at again a second later. A
        // load that its own checks refuse is still taken off and uses up the pass.
        if (!IsCachingInProgress() && !_cacheQueue.empty() && InternetConnectionController::HasConnection() &&
            LiveTuneDone()) {
            auto load = _cacheQueue.front();
            _cacheQueue.pop_front();
            load(*this);
            Log.Debug("Start caching new ad!", "CacheAdsCoroutine");
        }
        // Counted in real time, so a game with its time scale at zero goes on loading.
        co_yield Engine::WaitForSecondsRealtime{1};
    }
}

// ---- loading ----

void TovAd::CacheBanner(bool ignoreCachingInProgress) {
    if (SwitchedOff("TovAdBanners")) return Log.Error("------------TovAdBanners disabled------------");
    // Checked here as well as in the queue because the ad policy can call this directly. A call
    // refused here is not queued again.
    if (!LiveTuneDone()) return Log.Debug("Live Tune is NOT completed yet!!!");
    if (IsBannerReady) return Log.Debug("Banner is ALREADY cached");
    if (!IsBannerActive) return Log.Warning("Banner is disabled");
    // The argument lets a direct request start a new load although an earlier one has not
    // reported.
    if (!ignoreCachingInProgress && _isBannerCachingInProgress) return Log.Debug("Banner is ALREADY caching");
    _isBannerCachingInProgress = true;
    Log.Info("Caching Banner!");
    _sdk->LoadBanner(Engine::BannerPosition::Bottom, false);
}

void TovAd::CacheInterstitial() {
    // The order of these checks decides which message is logged. A refused load is dropped, and
    // the format comes back into the queue through a later failure or dismissal.
    if (SwitchedOff("TovAdInterstitials"))
        return Log.Error("------------TovAdInterstitials disabled------------");
    if (IsInterstitialReady()) return Log.Debug("Interstitial is ALREADY cached!");
    if (!IsInterstitialActive) return Log.Warning("Interstitial is disabled");
    if (_isInterstitialCachingInProgress) return Log.Debug("Interstitial is ALREADY caching");
    // Set before the SDK call: if the mediation answers within that call, its callback clears the
    // flag, and setting it afterwards would leave it stuck and block the queue.
    _isInterstitialCachingInProgress = true;
    Log.Info("Caching intersitial!");
    _sdk->LoadInterstitial();
}

void TovAd::CacheRewardedVideo() {
    if (SwitchedOff("TovAdRewards")) return Log.Error("------------TovAdRewards disabled------------");
    if (IsRewardedVideoReady()) return Log.Debug("Rewarded video is ALREADY cached!");
    if (!IsRewardedVideoActive) return Log.Warning("Rewarded Video is disabled");
    if (_isRewardedVideoCachingInProgress) return Log.Debug("Rewarded video is ALREADY caching");
    // Uses the setter so that listeners learn at once that a video is on its way and can be
    // offered.
    SetRewardedVideoCaching(true);
    Log.Info("Caching rewarded video!");
    _sdk->LoadRewardedVideo();
}

void TovAd::CacheOfferWall() {
    if (SwitchedOff("TovAdOfferWalls")) return Log.Error("------------TovAdOfferWalls disabled------------");
    if (IsOfferWallReady()) return Log.Debug("Offer Wall is ALREADY cached!");
    if (!IsOfferWallActive) return Log.Warning("Offer Wall is disabled");
    if (_isOfferWallCachingInProgress) return Log.Debug("Offer Wall is ALREADY caching");
    // Like the interstitial's flag, this one holds back the rest of the queue until the load
    // reports.
    _isOfferWallCachingInProgress = true;
    Log.Info("Caching offer wall!");
    _sdk->LoadOfferWall();
}

// ---- SDK callbacks ----

void TovAd::OnBannerReady(const std::string& network, double ecpm) {
    // The log and the stored ad information use a hundredth of the reported figure: 250 becomes
    // 2.5.
    ecpm /= 100;
    LogNetwork(Log, network, "Ecpm", ecpm, "OnBannerReady");
    AdInfoDictionary[AdFormat::Banner] = AdInfo{ecpm, network};
    _isBannerCachingInProgress = false;
    IsBannerReady = true;
    // The waiting banner is shown before the fill event is raised, because AdController answers
    // that event by hiding the banner again while a cross-promotion is visible.
    if (WaitForBannerReady) {
        Log.Info("Show Banner!");
        WaitForBannerReady = false;
        ShowBanner();
    }
    AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill);
}

void TovAd::OnBannerFailed(const std::string& error) {
    Log.Error("Error: " + error, "OnBannerFail");
    _isBannerCachingInProgress = false;
    IsBannerReady = false;
    // The banner's retry joins the queue after five seconds and then waits for the next free pass.
    // The other formats rejoin the queue at once.
    Later(5, [](TovAd& ad) { ad.Enqueue([](TovAd& again) { again.CacheBanner(false); }); });
    AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fail);
}

void TovAd::OnInterstitialReady(const std::string& network, double ecpm) {
    ecpm /= 100;
    LogNetwork(Log, network, "eCPM", ecpm, "OnInterstitialReady");
    AdInfoDictionary[AdFormat::Interstitial] = AdInfo{ecpm, network};
    _isInterstitialCachingInProgress = false;
    AdRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::Fill);
}

void TovAd::OnInterstitialFailed(const std::string& error) {
    Log.Error("Error: " + error, "OnInterstitialFail");
    _isInterstitialCachingInProgress = false;
    // The retry goes to the back of the queue, so a format that keeps failing still lets the
    // others load in between.
    Enqueue([](TovAd& ad) { ad.CacheInterstitial(); });
    AdRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::Fail);
}

void TovAd::OnInterstitialShown() {
    Log.Info("Interstitial Started");
    AdStarted.Raise(AdFormat::Interstitial);
}

void TovAd::OnInterstitialDismissed() {
    Log.Info("Interstitial Dismissed");
    // A shown interstitial is used up, so its replacement is queued as soon as it closes.
    Enqueue([](TovAd& ad) { ad.CacheInterstitial(); });
    // An interstitial has no completion callback here, so closing it counts as watched.
    // AdController starts the next cooldown on this value.
    AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
}

void TovAd::OnRewardedVideoReady(const std::string& network, double ecpm) {
    ecpm /= 100;
    LogNetwork(Log, network, "eCPM", ecpm, "OnVideoReady");
    AdInfoDictionary[AdFormat::RewardedVideo] = AdInfo{ecpm, network};
    // Clears the completion mark of the previous video, which would otherwise make an aborted new
    // one count as watched.
    _videoWatchedState = false;
    SetRewardedVideoCaching(false);
    AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::Fill);
}

void TovAd::OnRewardedVideoFailed(const std::string& error) {
    Log.Error("Error: " + error, "OnVideoFail");
    _videoWatchedState = false;
    // Cleared before the result event, so listeners already see the load as over. A time-out of
    // the rewarded wait comes through this method as well.
    SetRewardedVideoCaching(false);
    Enqueue([](TovAd& ad) { ad.CacheRewardedVideo(); });
    AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::Fail);
}

void TovAd::OnRewardedVideoShown() {
    Log.Info("Rewarded Video Started");
    SetRewardedVideoCaching(false);
    AdStarted.Raise(AdFormat::RewardedVideo);
}

void TovAd::OnRewardedVideoCompleted() {
    Log.Info("Rewarded Video Completed");
    // Completion is just noted; the outcome is reported when the video closes. Completed and then
    // dismissed gives Watched, dismissed alone gives Aborted.
    _videoWatchedState = true;
}

void TovAd::OnRewardedVideoDismissed() {
    Log.Info(std::string("Rewarded Video State: ") + (_videoWatchedState ? "True" : "False"),
             "OnVideoDismiss");
    Enqueue([](TovAd& ad) { ad.CacheRewardedVideo(); });
    const AdUserResult result = _videoWatchedState ? AdUserResult::Watched : AdUserResult::Aborted;
    // The reason is the one StartRewardedVideo stored. This event comes before the general
    // AdFinished, so its listeners hear the reason and network first.
    RewardedVideoFinished.Raise(_rewardedVideoReason, result,
                                AdInfoDictionary[AdFormat::RewardedVideo].adNetwork);
    AdFinished.Raise(AdFormat::RewardedVideo, result);
}

void TovAd::OnOfferWallReady(const std::string& network, double ecpm) {
    LogNetwork(Log, network, "eCPM", ecpm, "OnOfferWallReady");
    _isOfferWallCachingInProgress = false;
    AdRequestResult.Raise(AdFormat::OfferWall, AdNetworkResult::Fill);
}

void TovAd::OnOfferWallFailed(const std::string& error) {
    Log.Error("Error: " + error, "OnOfferWallFail");
    _isOfferWallCachingInProgress = false;
    Enqueue([](TovAd& ad) { ad.CacheOfferWall(); });
    AdRequestResult.Raise(AdFormat::OfferWall, AdNetworkResult::Fail);
}

void TovAd::OnOfferWallDismissed() {
    Log.Info("Offer Wall Dismissed");
    // As with the interstitial, closing the wall queues a new load and reports Watched.
    Enqueue([](TovAd& ad) { ad.CacheOfferWall(); });
    AdFinished.Raise(AdFormat::OfferWall, AdUserResult::Watched);
}

void TovAd::OnVirtualCurrencySpent(const std::string& network, const std::string& currency, double amount) {
    Log.Debug("Network Name: " + network + ". Reward: " + Engine::FormatDouble(amount) + " " + currency);
    AdRewardResult.Raise(true, amount);
}

// ---- showing ----

void TovAd::ShowBanner() {
    _sdk->ShowBanner();
    // The SDK is told first, so listeners of the visibility event find the banner already
    // requested on screen.
    SetIsBannerVisible(true);
}

void TovAd::HideBanner() {
    _sdk->HideBanner();
    SetIsBannerVisible(false);
}

void TovAd::StartBannerAd(bool) {
    if (!IsBannerActive) return Log.Warning("Banner is disabled");
    if (!IsBannerReady) {
        Log.Debug("Banner Ad is NOT available yet!");
        // Not a refusal: the wish is kept, and OnBannerReady shows the banner when the load
        // arrives.
        WaitForBannerReady = true;
    } else if (_isBannerCachingInProgress) {
        Log.Debug("Wait for Banner Ready", "StartBannerAd");
        WaitForBannerReady = true;
    } else {
        Log.Debug("Show Banner", "StartBannerAd");
        ShowBanner();
    }
}

void TovAd::ToggleBannerVisibility(bool show, bool) {
    constexpr const char* prefix = "ToggleBannerVisibility";
    Log.Debug(std::string("Show Banner: ") + (show ? "True" : "False"), prefix);
    // Hiding stays possible for a disabled banner; just showing is refused.
    if (!IsBannerActive && show) return Log.Warning("Banner is disabled");
    if (!IsBannerReady) {
        Log.Debug("Banner Ad is NOT available yet!", prefix);
        // A hide request also cancels an earlier wish, so a banner that loads later stays off
        // screen.
        WaitForBannerReady = show;
    } else if (show) {
        if (_isBannerCachingInProgress) {
            Log.Debug("Waiting for banner ready", prefix);
        } else {
            Log.Debug("Show Banner!", prefix);
            ShowBanner();
        }
        // The wish stays set after showing, so the next OnBannerReady shows the banner again and
        // then clears it.
        WaitForBannerReady = true;
    } else {
        Log.Debug("Hide Banner!", prefix);
        HideBanner();
        WaitForBannerReady = false;
    }
}

bool TovAd::StartInterstitialAd() {
    if (!IsInterstitialActive) {
        Log.Warning("Interstitial is disabled");
        return false;
    }
    if (!IsInterstitialReady()) {
        Log.Debug("Interstitial Ad is NOT available yet!");
        return false;
    }
    Engine::Ref<TovAd> self(this);
    // True tells the caller that the show is scheduled for after the next fixed step, not that the
    // ad is on screen. The ad may be destroyed in between, hence the check.
    CoroutineController::DoAfterFixedUpdate([self] {
        if (self) self->_sdk->ShowInterstitial();
    });
    return true;
}

void TovAd::StartOfferWall() {
    if (!IsOfferWallActive) return Log.Warning("Offer Wall is disabled");
    _sdk->ShowOfferWall();
}

void TovAd::StartRewardedVideo(const std::string& reason) {
    // Taken before the active check and before the reason is stored, so a simulated request uses
    // neither.
    if (!Android && !iOS) return SimulateRewardedVideo();
    if (!IsRewardedVideoActive) return Log.Warning("Rewarded Video is disabled");
    // Kept in a member because the video may start much later, after a wait, and its dismissal
    // reports this reason.
    _rewardedVideoReason = reason;
    if (IsRewardedVideoReady()) return _sdk->ShowRewardedVideo();
    Log.Debug("Rewarded Video is NOT available yet!");
    if (_isRewardedVideoCachingInProgress) WaitForRewardedVideo();
}

void TovAd::WaitForRewardedVideo() {
    // Only the latest wait's time-out may end it: an earlier wait's would cut a later one short.
    const int wait = ++_rewardedWaits;
    // If wait 1 ends early and wait 2 starts before its timer fires, that timer compares 1 with 2
    // and does nothing; wait 2 keeps its full time.
    Later(_loadingTimeout, [wait](TovAd& ad) {
        if (wait == ad._rewardedWaits) ad.CheckRewardedWaitTimeout();
    });
    // A second request during an open wait shares the handler, so one result does not show the
    // video twice.
    if (!_rewardedWait) _rewardedWait = AdRequestResult.Add(this, &TovAd::OnRewardedWaitResult);
    if (_overlay) _overlay->Open(LoadingOverlayType);
}

void TovAd::OnRewardedWaitResult(AdFormat format, AdNetworkResult result) {
    // The event is shared by the formats; a banner or interstitial result leaves the wait open.
    if (format != AdFormat::RewardedVideo) return;
    // Unsubscribed before anything else runs, so one result ends the wait and a new request can
    // start its own.
    AdRequestResult.Remove(_rewardedWait);
    _rewardedWait = 0;
    const bool filled = result == AdNetworkResult::Fill;
    Engine::Ref<TovAd> self(this);
    auto afterClose = [self, filled] {
        if (self && filled) self->_sdk->ShowRewardedVideo();
    };
    if (_overlay) {
        // The video starts after the overlay has closed, so the two are not on screen together.
        // Without an overlay the same action runs at once.
        _overlay->CloseAndDo(afterClose);
    } else {
        afterClose();
    }
    // The requester has stopped its offer until it hears: a load that failed meanwhile is its answer.
    if (!filled) AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::NotAvailable);
}

bool TovAd::OverlayStillLoading() const {
    // With an overlay, what is on screen decides, so a time-out is ignored once another overlay or
    // none is active. Without one, the open subscription stands for the wait.
    return _overlay ? _overlay->ActiveContentType() == LoadingOverlayType : _rewardedWait != 0;
}

void TovAd::CheckRewardedWaitTimeout() {
    // Past this point the time-out is handled as a failed load, which also clears the caching flag
    // and queues another attempt.
    if (!OverlayStillLoading()) return;
    // Its failure reaches the wait handler, which closes the overlay and tells the requester.
    OnRewardedVideoFailed("Timeout with " + std::to_string(_loadingTimeout) + "seconds");
}

void TovAd::SimulateRewardedVideo() {
    // With a good simulated connection the outcome is reported within the call, so the requester
    // must be ready for AdFinished before it asks.
    if (!BadConnectionInEditor) {
        AdFinished.Raise(AdFormat::RewardedVideo,
                         SucceedRewardedInEditor ? AdUserResult::Watched : AdUserResult::Aborted);
        return;
    }
    WaitForRewardedVideo();
    Later(7, [](TovAd&) { _isRewardedVideoCachingInProgress = true; });
    // After this delay new requests take the immediate branch above.
    Later(static_cast<float>(AvailableAfterInEditor), [](TovAd& ad) { ad.BadConnectionInEditor = false; });
}

void TovAd::TestUI() {
    std::vector<std::string> zones;
    if (IsBannerActive) zones.push_back(BannerIdAndroid);
    if (IsInterstitialActive) zones.push_back(InterstitialIdAndroid);
    if (IsRewardedVideoActive) zones.push_back(RewardedIdAndroid);
    if (IsOfferWallActive) zones.push_back(OfferWallIdAndroid);
    _sdk->StartTestSuite(zones);
}

void TovAd::DisableAllAds() {
    // Stopping the loop and emptying the queue come first, so no further load starts. A retry
    // queued later by a callback is not picked up.
    if (!_cacheCoroutine.empty() && CoroutineController::IsCoroutineRunning(_cacheCoroutine))
        CoroutineController::StopCoroutine(_cacheCoroutine);
    _cacheQueue.clear();
    // EnableAds cannot undo this, since it combines its arguments with these switches.
    IsBannerActive = IsInterstitialActive = IsRewardedVideoActive = IsOfferWallActive = false;
    HideBanner();
    IsBannerReady = false;
}

void TovAd::OnApplicationPause(bool isPaused) {
    // A pause can arrive before a connection has let the SDK start; there is nothing to pause
    // then.
    if (!_sdk->IsInitialized()) return;
    if (isPaused) {
        _sdk->Pause();
        _sdk->Stop();
    } else {
        // The reverse of the pausing order: ads are started again before they are resumed.
        _sdk->StartAds();
        _sdk->Resume();
    }
}

// ---- process-wide reset ----

const Engine::ResetAfterEachEngine TovAd::_resetAfterEachEngine(&TovAd::Reset);

void TovAd::Reset() {
    // The events and flags are static and outlive the component, so listeners and load states of
    // one engine run must not reach the next.
    AdRequestResult.Clear();
    AdStarted.Clear();
    AdFinished.Clear();
    RewardedVideoFinished.Clear();
    AdRewardResult.Clear();
    BannerVisibilityStateChanged.Clear();
    RewardedVideoWatchableStateChanged.Clear();
    IsBannerReady = WaitForBannerReady = false;
    _isBannerVisible = false;
    _isBannerCachingInProgress = _isInterstitialCachingInProgress = false;
    _isRewardedVideoCachingInProgress = _isOfferWallCachingInProgress = false;
    // Puts empty entries back for the three formats whose callbacks store ad information; the
    // offer wall's callback stores none.
    AdInfoDictionary = {{AdFormat::Banner, {}}, {AdFormat::Interstitial, {}}, {AdFormat::RewardedVideo, {}}};
}

} // namespace Tovane::Ads
