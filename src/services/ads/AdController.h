#pragma once
#include <string>

#include "backend/RemoteVariable.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/system/DateTime.h"
#include "runtime/logging/TovLog.h"
#include "runtime/utilities/SingletonBehaviour.h"
#include "services/ads/AdTypes.h"

namespace Tovane::Ads {

class TovAd;

/// The game's ad policy over TovAd (on the same object): which formats are on, the interstitial
/// pacing the backend tunes (a cooldown between interstitials, a longer one at the start of the
/// first session, the next allowed time kept in the preference store), the rating prompt in place of
/// one interstitial, and the banner kept off screen while a cross-promotion shows. Main thread only.
class AdController : public TovGenerics::Utilities::SingletonBehaviour<AdController> {
public:
    /// An interstitial request was refused by the cooldown, or replaced by the rating prompt.
    static inline Engine::Event<> InterstitialCantBeWatched;

    Engine::Ref<TovAd> _tovAd;
    GameMaster::RemoteInt _interstitialCooldown{"interstitialCooldown", 20};
    GameMaster::RemoteInt _interstitialCooldownForFirstSession{"postponeInterstitialsOnFirstSession", 120};
    static constexpr const char* _interstitialTimeKey = "NextTimeInterstitialWillBeWatched";
    Logging::TovLog Log{"AdController", Logging::DebugLevels::Info};

    template <class V> void Fields(V& v) { v("_tovAd", _tovAd); }

    /// The stored time, or now (UTC) when none is stored or it does not parse.
    static Engine::DateTime NextTimeInterstitialWillBeWatched();
    /// Stored as UTC text to the second.
    static void SetNextTimeInterstitialWillBeWatched(Engine::DateTime value);
    /// UTC now on the engine's clock: the system's UTC time when the engine's clock started, moved on
    /// by the engine's real time since (so the manual clock drives it in tests).
    static Engine::DateTime UtcNow();

    /// True when the request was passed on. Interstitials follow the pacing; rewarded videos always
    /// go to TovAd (learn the outcome from TovAd::AdFinished); the banner stays hidden while a
    /// cross-promotion shows.
    bool StartAd(AdFormat format, const std::string& reason);
    /// Banner, interstitial and rewarded video on; the offer wall off.
    void InitializeAds();
    void ToggleBannerVisibility(bool toggle);
    /// Shows a ready banner, else asks TovAd to load one (ignoring an outstanding load).
    void CacheBanner(bool ignoreCachingInProgress);
    void TestUI();

    /// Installs the game set-up's banner step: the banner is asked for once the game is set up.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool StartInterstitial();
    void SetUpPacing();
    void OnInterstitialFinished(AdFormat format, AdUserResult result);
    void ToggleBannerWithCrossPromotionVisibility(bool visible);
    void OnAdRequestResult(AdFormat format, AdNetworkResult result);
    TovAd* Ad();

    bool _lastBannerState = false;
    bool _crossPromotionVisible = false;
    Engine::Event<AdFormat, AdUserResult>::Handle _finishedHandle = 0;
    Engine::Event<bool>::Handle _crossPromotionHandle = 0;
    Engine::Event<AdFormat, AdNetworkResult>::Handle _requestHandle = 0;

    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Ads
