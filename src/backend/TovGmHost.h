#pragma once
#include <functional>
#include <string>

#include "backend/AdFormat.h"
#include "platform/core/Event.h"

namespace Tovane::GameMaster {

/// What the backend client reads from, and waits for in, the game above it: configuration, the
/// player's stored facts, the application's and the ad wrapper's events. The start-up implements it
/// over the player data and the game configuration and hands it to TovGm. Every getter is read when
/// a request is built, so values that arrive late (advertising id, referral fields) are sent once
/// known. Main thread only.
class TovGmHost {
public:
    virtual ~TovGmHost() = default;

    /// The backend's base address (no trailing slash); empty: no backend.
    virtual std::string ServerUrl() const = 0;
    virtual int GameId() const = 0;
    /// 2 on Android, 1 on iOS, 0 elsewhere.
    virtual int PlatformId() const = 0;
    /// 1 in a development build, 3 otherwise.
    virtual int Environment() const = 0;

    virtual std::string DeviceId() const = 0;
    /// Empty until the operating system has delivered it.
    virtual std::string AdvertisingId() const = 0;
    /// Whole days since the first launch.
    virtual int UserAge() const = 0;
    /// The device's system language as the engine names it ("English", "Turkish", ...).
    virtual std::string SystemLanguage() const = 0;
    virtual std::string CrossPromotionId() const = 0;
    virtual std::string CrossPromotionSource() const = 0;
    /// The referral source, "Organic" when none was recorded.
    virtual std::string NonEmptyRefSource() const = 0;
    virtual std::string AdjustId() const = 0;
    virtual std::string RefCampaign() const = 0;
    virtual std::string RefAdGroup() const = 0;
    virtual std::string RefCreative() const = 0;
    /// The persistent flag set once the backend accepted the attribution data.
    virtual bool AdjustIdUpdated() const = 0;
    virtual void SetAdjustIdUpdated(bool value) = 0;

    /// The application paused (true) or resumed, once the root controller is initialized.
    virtual Engine::Event<bool>& PauseStateChanged() = 0;
    /// Runs the action once the game's root controller is initialized (now if it is).
    virtual void DoAfterGameInitialized(std::function<void()> action) = 0;
    /// Runs the action once the stat registries are up (now if they are).
    virtual void DoAfterPlayerStatsInitialized(std::function<void()> action) = 0;
    /// Runs the action (isDeeplinkMode, refSource) once the deep-link check has completed.
    virtual void DoAfterDeeplinkCheckCompleted(std::function<void(bool, const std::string&)> action) = 0;

    /// The ad wrapper: an ad started playing; a load request was answered; the loaded ad's facts.
    virtual Engine::Event<AdFormat>& AdStarted() = 0;
    virtual Engine::Event<AdFormat, AdNetworkResult>& AdRequestResult() = 0;
    virtual AdInfo AdInfoOf(AdFormat format) const = 0;

    /// The navigation's overlays: opens the overlay of this content type (refused while another is
    /// active); the content type of the active overlay, empty when none; closes the active overlay.
    virtual void OpenOverlay(const std::string& contentType) = 0;
    virtual std::string ActiveOverlayContentType() const = 0;
    virtual void CloseOverlay() = 0;

    /// The native store-page opener: shows the store page of the app with this (checked) id.
    virtual void OpenStorePage(const std::string& storeId) = 0;
};

} // namespace Tovane::GameMaster
