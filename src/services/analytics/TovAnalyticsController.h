#pragma once
#include <string>

#include "backend/TovGmLiveTune.h"
#include "platform/core/Event.h"
#include "platform/json/Json.h"
#include "runtime/logging/TovLog.h"
#include "services/ads/AdTypes.h"

namespace Tovane::Services {

/// Reports named events with parameters to the social SDK and the attribution SDK, each report
/// waiting until its SDK is ready (reports are sent in the order issued), and the framework's own
/// events: first session, A/B test, ads, rewarded videos, live tune. Main thread only.
class TovAnalyticsController {
public:
    Logging::TovLog Log{"TovAnalyticsController", Logging::DebugLevels::Debug};

    virtual ~TovAnalyticsController();
    /// Subscribes to the ad, deep-link and live-tune events, then reports the first session.
    virtual void Initialize();
    /// Removes the subscriptions Initialize made.
    virtual void Destroy();

    /// Parameters: a JSON map, sent in its order (integers as numbers, the rest as text).
    void Report(const std::string& eventName, const Engine::Json& parameters);
    /// ">max" above maxValue, else the category "lower-upper" of categorySize holding val.
    static std::string Categorize(double val, int maxValue, int categorySize);
    void InitializeTovGm();

private:
    void ReportFirstSession();
    void OnAdFinished(Ads::AdFormat format, Ads::AdUserResult result);
    void OnRewardedVideoFinished(const std::string& reason, Ads::AdUserResult result,
                                 const std::string& network);
    void OnTuningCompleted(int level, int fps, GameMaster::LiveTuneSource source);

    Engine::Event<Ads::AdFormat, Ads::AdUserResult>::Handle _adFinished = 0;
    Engine::Event<const std::string&, Ads::AdUserResult, const std::string&>::Handle _rewardedFinished = 0;
    Engine::Event<bool, const std::string&>::Handle _deeplinkChecked = 0;
    Engine::Event<int, int, GameMaster::LiveTuneSource>::Handle _tuningCompleted = 0;
};

std::string_view ToString(GameMaster::LiveTuneSource source);

} // namespace Tovane::Services
