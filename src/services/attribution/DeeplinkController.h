#pragma once
#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Services {

/// Holds the deep-link check's result: where the install came from, the campaign fields and the
/// maker's cross-promotion id when one of its promotions brought it. Completed once per run, by the
/// attribution answer. Process-wide; resets when the engine shuts down. Main thread only.
class DeeplinkController {
public:
    /// (isDeeplinkMode, refSource) when the check completes.
    static inline Engine::Event<bool, const std::string&> DeeplinkCheckCompleted;
    static inline Logging::TovLog Log{"DeeplinkController", Logging::DebugLevels::Info};

    static bool IsDeeplinkCheckCompleted() { return _isDeeplinkCheckCompleted; }
    /// Setting true raises DeeplinkCheckCompleted with the player data's IsDeeplinkMode and RefSource.
    static void SetIsDeeplinkCheckCompleted(bool value);

    /// Runs the action now with the current values if the check completed, else once on the event.
    static void DoAfterDeeplinkCheckCompleted(std::function<void(bool, const std::string&)> action);
    static void OnAdjustDeeplink(const std::string& deeplinkSource, const std::string& refCampaign,
                                 const std::string& refAdGroup, const std::string& refCreative,
                                 const std::string& crossPromotionId,
                                 const std::string& crossPromotionSource);
    /// A check without the SDK: completes at once (no deep link) unless this is a first session with
    /// a connection, where the attribution answer completes it.
    static void CheckForDeeplink();
    /// Logs the outcome, stores the six values in the player data and completes the check.
    static void SetDeeplinkCheckResult(bool isValidDeeplink, const std::string& deeplinkSource,
                                       const std::string& refCampaign, const std::string& refAdGroup,
                                       const std::string& refCreative, const std::string& crossPromotionId,
                                       const std::string& crossPromotionSource);

private:
    static inline bool _isDeeplinkCheckCompleted = false;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Services
