#pragma once
#include <cstdint>
#include <string>

#include "backend/AdFormat.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// Reports to the backend: the length of every foreground session ("/sessionEnd"), every ad that
/// started (or, for banners, loaded: "/watchAd") and, once per install, the attribution data
/// ("/updatePlayerAdjustAttributes", retried every 10 seconds until accepted). Created by TovGm;
/// wires itself to the host's events and removes every subscription when destroyed. Main thread only.
class TovGmReporting {
public:
    /// Component "TovGm", level Debug.
    Logging::TovLog Log{"TovGm", Logging::DebugLevels::Debug};

    /// Ad type codes of the backend.
    static constexpr int InterstitialAdType = 1;
    static constexpr int RewardedVideoAdType = 2;
    static constexpr int BannerAdType = 3;

    TovGmReporting();
    ~TovGmReporting();
    TovGmReporting(const TovGmReporting&) = delete;
    TovGmReporting& operator=(const TovGmReporting&) = delete;

    /// Paused: reports the whole seconds since the session began; resumed: a new session begins.
    /// Before the game is initialized: logs "Initial Session Date is NOT set yet! ..." and does nothing.
    void OnPauseStateChanged(bool paused);
    /// Interstitials and rewarded videos are reported; banners and offer walls are not.
    void OnAdStarted(AdFormat adFormat);
    /// A banner that loaded is reported; nothing else is.
    void TovAdOnAdRequestResult(AdFormat adFormat, AdNetworkResult result);
    /// Once TovGm is initialized, UpdatePlayerAttributes.
    void OnDeeplinkCheckCompleted(bool isDeeplinkMode, const std::string& refSource);

    /// Sends "/sessionEnd" without reading the answer. Refused (logged) before TovGm is initialized
    /// or for a duration below 1.
    void ReportSession(int duration);
    /// Sends the attribution data unless it was accepted before; retried every 10 seconds of real
    /// time until the backend answers 200. isDeeplinkMode is not sent.
    void UpdatePlayerAttributes(bool isDeeplinkMode, std::string refSource);

private:
    /// Real seconds (Time::realtimeSinceStartup) at which the foreground session began; negative:
    /// not set. The engine's monotonic clock, so a changed device clock cannot fake a length.
    static constexpr double NotSet = -1;
    Engine::Routine WatchAd(std::int64_t playerId, int adType, AdInfo info);
    Engine::Routine UpdateAttributesRoutine(bool isDeeplinkMode, std::string refSource);
    void StartWatchAd(int adType, AdFormat adFormat);

    double _initialSessionDate = NotSet;
    static constexpr int _retryUpdateAdjustAttributesInterval = 10;
};

} // namespace Tovane::GameMaster
