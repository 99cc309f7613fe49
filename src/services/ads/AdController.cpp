/*
 * Decides when ads may show and passes the permitted requests to the TovAd on the same object.
 * Start subscribes to the ad and cross-promotion events, turns the formats on and sets the first
 * interstitial time once the remote settings are there. StartAd then routes by format, and
 * interstitials pass a cooldown and a rating prompt first. The next permitted time lives in the
 * preference store, so it carries over between runs, and it is compared with a clock anchored once
 * per engine run.
 */
#include "services/ads/AdController.h"

#include <cmath>

#include "backend/TovGmCrossPromotion.h"
#include "backend/TovGmRemoteSettings.h"
#include "core/data/TovPlayerData.h"
#include "level/GameSetUpSteps.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflection/Reflect.h"
#include "services/ads/TovAd.h"
#include "services/rating/RateUsController.h"

TOV_COMPONENT(Tovane::Ads::AdController);

namespace Tovane::Ads {
namespace {

using Data::TovPlayerData;
using GameMaster::TovGmCrossPromotion;
using GameMaster::TovGmRemoteSettings;

struct ClockOrigin {
    bool set = false;
    Engine::DateTime utc;
    double realtime = 0;
};
ClockOrigin origin;

} // namespace

// The anchor is taken on the first call, and later calls add the engine time passed since.
// Anchored at 12:00:05 with realtime 3.0, a call at realtime 10.5 gives 12:00:12.5. A change of
// the device clock after that does not move the result.
Engine::DateTime AdController::UtcNow() {
    if (!origin.set) {
        // Whole seconds, so that times stored to the second compare exactly with it.
        const std::int64_t ticks = Engine::DateTime::UtcNow().Ticks();
        origin = {
            true,
            Engine::DateTime(ticks - ticks % Engine::TimeSpan::TicksPerSecond, Engine::DateTimeKind::Utc),
            Engine::Time::realtimeSinceStartup};
    }
    return origin.utc.AddSeconds(Engine::Time::realtimeSinceStartup - origin.realtime);
}

Engine::DateTime AdController::NextTimeInterstitialWillBeWatched() {
    Engine::DateTime stored;
    if (Engine::DateTime::TryParse(Engine::PlayerPrefs::GetString(_interstitialTimeKey), stored))
        return stored;
    return UtcNow();
}

void AdController::SetNextTimeInterstitialWillBeWatched(Engine::DateTime value) {
    // Drops the fraction of a second: 12:00:12.5 is stored as 12:00:12.
    const std::int64_t ticks = value.Ticks() - value.Ticks() % Engine::TimeSpan::TicksPerSecond;
    Engine::PlayerPrefs::SetString(_interstitialTimeKey,
                                   Engine::DateTime(ticks, Engine::DateTimeKind::Utc).ToString());
}

TovAd* AdController::Ad() {
    if (!_tovAd) _tovAd = GetComponent<TovAd>();
    return _tovAd.get();
}

void AdController::Awake() {
    Engine::Ref<AdController> self(this);
    // The installed step can outlive this controller, so it holds a Ref that tests false once the
    // object is gone.
    Game::Scripts::GameSetUpSteps::Install(Game::Scripts::SetUpSlot::Banner, {[self] {
                                               if (self) self->StartAd(AdFormat::Banner, "");
                                           }});
}

void AdController::Start() {
    Log.Debug("AdController Start");
    _crossPromotionHandle = TovGmCrossPromotion::CrossPromotionVisibilityChanged.Add(
        [this](bool visible) { ToggleBannerWithCrossPromotionVisibility(visible); });
    _requestHandle = TovAd::AdRequestResult.Add(this, &AdController::OnAdRequestResult);
    Ad();
    Engine::Ref<AdController> self(this);
    TovGmRemoteSettings::DoAfterInitialized([self] {
        if (self) self->SetUpPacing();
    });
    InitializeAds();
}

void AdController::OnDestroy() {
    TovGmCrossPromotion::CrossPromotionVisibilityChanged.Remove(_crossPromotionHandle);
    TovAd::AdRequestResult.Remove(_requestHandle);
    // This handle is non-zero only between a started interstitial and its watched result.
    if (_finishedHandle) TovAd::AdFinished.Remove(_finishedHandle);
}

void AdController::InitializeAds() {
    // TovAd combines these with its own switches, so true here cannot turn on a format that is off
    // there.
    if (TovAd* ad = Ad()) ad->EnableAds(true, true, true, false);
}

void AdController::SetUpPacing() {
    const int cooldown = _interstitialCooldown;
    const int firstSession = _interstitialCooldownForFirstSession;
    const int wait = TovPlayerData::IsFirstSession ? firstSession : cooldown;
    // The wait is added to the stored time, or to now when there is none. With nothing stored, a
    // first session at 12:00:00 and the default 120 gives 12:02:00. A stored time from long ago
    // stays in the past, and the first interstitial is then permitted at once.
    SetNextTimeInterstitialWillBeWatched(NextTimeInterstitialWillBeWatched().AddSeconds(wait));
    Log.Debug("interstitialCooldown: " + std::to_string(cooldown));
    Log.Debug("postponeInterstitialsOnFirstSession: " + std::to_string(firstSession));
    Log.Info("Next Time Interstitial Will Be Watched: " + NextTimeInterstitialWillBeWatched().ToString());
}

bool AdController::StartAd(AdFormat format, const std::string& reason) {
    TovAd* ad = Ad();
    Log.Debug("Starting ad " + std::string(ToString(format)));
    if (!ad) return false;
    switch (format) {
    case AdFormat::RewardedVideo:
        ad->StartRewardedVideo(reason);
        return true;
    case AdFormat::Interstitial:
        return StartInterstitial();
    case AdFormat::Banner:
        if (_crossPromotionVisible) {
            ToggleBannerWithCrossPromotionVisibility(true);
        } else {
            ad->StartBannerAd(false);
        }
        return true;
    default:
        return true;
    }
}

bool AdController::StartInterstitial() {
    const Engine::DateTime next = NextTimeInterstitialWillBeWatched();
    const Engine::DateTime now = UtcNow();
    // A next time equal to now already counts as permitted.
    if (next > now) {
        const auto wait = static_cast<long long>((next - now).TotalSeconds());
        Log.Error("Interstitial can't be watched now. Wait " + std::to_string(wait) + " seconds.");
        InterstitialCantBeWatched.Raise();
        return false;
    }
    // Counts requests that pass the cooldown, including one that TovAd then refuses. The
    // comparison below is for equality, so with a play count of 5 the fifth such request becomes
    // the rating prompt and the sixth goes on to the ad.
    TovPlayerData::SetTotalInterstitialCount(TovPlayerData::TotalInterstitialCount() + 1);
    Services::RateUsController& rateUs = Services::RateUsController::Instance();
    if (TovPlayerData::TotalInterstitialCount() == static_cast<int>(rateUs.RateUsTotalPlayCount)) {
        Log.Info("Show RateUs", "StartAd");
        InterstitialCantBeWatched.Raise();
        rateUs.Show();
        return false;
    }
    // Ad() is not null here because StartAd has checked it.
    if (!Ad()->StartInterstitialAd()) return false;
    Log.Info("Interstitial can be watched now: " + NextTimeInterstitialWillBeWatched().ToString());
    // A second start before the first has finished keeps the existing subscription, so the handler
    // is not added twice.
    if (!_finishedHandle)
        _finishedHandle = TovAd::AdFinished.Add(this, &AdController::OnInterstitialFinished);
    return true;
}

void AdController::OnInterstitialFinished(AdFormat format, AdUserResult result) {
    // An interstitial with another result leaves the subscription and the stored time as they are.
    if (format != AdFormat::Interstitial || result != AdUserResult::Watched) return;
    TovAd::AdFinished.Remove(_finishedHandle);
    _finishedHandle = 0;
    // The cooldown runs from the end of the ad, not its start: closed at 12:10:00 with a cooldown
    // of 20, the next one is due at 12:10:20.
    SetNextTimeInterstitialWillBeWatched(UtcNow().AddSeconds(static_cast<int>(_interstitialCooldown)));
    Log.Info("Next time interstitial will be watched: " + NextTimeInterstitialWillBeWatched().ToString());
}

void AdController::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
    if (format == AdFormat::Banner && result == AdNetworkResult::Fill && _crossPromotionVisible)
        ToggleBannerWithCrossPromotionVisibility(true);
}

void AdController::ToggleBannerWithCrossPromotionVisibility(bool visible) {
    _crossPromotionVisible = visible;
    if (visible) {
        // Read before the hide below, which changes these flags. A banner still waiting for its
        // load counts as on.
        _lastBannerState = TovAd::IsBannerVisible() || TovAd::WaitForBannerReady;
        Log.Debug(std::string("Last Banner State Set: ") + (_lastBannerState ? "True" : "False"),
                  "OnCrossPromotionVisibilityChanged");
        ToggleBannerVisibility(false);
    } else {
        Log.Debug(std::string("Return back to last banner state: ") + (_lastBannerState ? "True" : "False"));
        ToggleBannerVisibility(_lastBannerState);
    }
}

void AdController::ToggleBannerVisibility(bool toggle) {
    TovAd* ad = Ad();
    if (!ad) return;
    Log.Warning(std::string("Toggle Banner: ") + (toggle ? "True" : "False"));
    ad->ToggleBannerVisibility(toggle, false);
}

void AdController::CacheBanner(bool) {
    TovAd* ad = Ad();
    if (!ad) return;
    if (TovAd::IsBannerReady) {
        ToggleBannerVisibility(true);
    } else {
        ad->CacheBanner(true);
    }
}

void AdController::TestUI() {
    if (TovAd* ad = Ad()) ad->TestUI();
}

const Engine::ResetAfterEachEngine AdController::_resetAfterEachEngine(&AdController::Reset);

void AdController::Reset() {
    InterstitialCantBeWatched.Clear();
    // The next engine's real time has its own start, so the old anchor would give wrong times. The
    // stored interstitial time is not touched.
    origin = {};
}

} // namespace Tovane::Ads
