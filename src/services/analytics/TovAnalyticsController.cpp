/*
 * Listens to ads, live tuning and the first session, and passes what happens as named events to
 * Facebook and Adjust. Handlers filter and shape their data, then all go through Report, which
 * hands the event to each service's own wait for readiness. Initialize takes the subscriptions and
 * Destroy releases them by the stored handles, so the two calls must be paired.
 */
#include "services/analytics/TovAnalyticsController.h"

#include <cmath>

#include "backend/TovGm.h"
#include "core/data/TovPlayerData.h"
#include "services/ads/TovAd.h"
#include "services/attribution/AdjustController.h"
#include "services/attribution/DeeplinkController.h"
#include "services/attribution/FacebookController.h"

namespace Tovane::Services {

using Ads::TovAd;
using GameMaster::TovGm;

std::string_view ToString(GameMaster::LiveTuneSource source) {
    constexpr std::string_view names[] = {"None", "Remote", "Runtime"};
    return names[static_cast<int>(source)];
}

// The derived part is already gone here, so this releases the base subscriptions alone; after an
// explicit Destroy the handles are 0.
TovAnalyticsController::~TovAnalyticsController() {
    TovAnalyticsController::Destroy();
}

void TovAnalyticsController::Initialize() {
    _adFinished = TovAd::AdFinished.Add(this, &TovAnalyticsController::OnAdFinished);
    _rewardedFinished =
        TovAd::RewardedVideoFinished.Add(this, &TovAnalyticsController::OnRewardedVideoFinished);
    // Ends its own subscription on the first raise and clears the handle, so Destroy does not use
    // the old one.
    _deeplinkChecked = DeeplinkController::DeeplinkCheckCompleted.Add([this](bool, const std::string&) {
        DeeplinkController::DeeplinkCheckCompleted.Remove(_deeplinkChecked);
        _deeplinkChecked = 0;
    });
    if (GameMaster::TovGmLiveTune* liveTune = TovGm::LiveTune())
        _tuningCompleted = liveTune->TuningCompleted.Add(this, &TovAnalyticsController::OnTuningCompleted);
    ReportFirstSession();
}

void TovAnalyticsController::Destroy() {
    TovAd::AdFinished.Remove(_adFinished);
    TovAd::RewardedVideoFinished.Remove(_rewardedFinished);
    DeeplinkController::DeeplinkCheckCompleted.Remove(_deeplinkChecked);
    if (GameMaster::TovGmLiveTune* liveTune = TovGm::LiveTune())
        liveTune->TuningCompleted.Remove(_tuningCompleted);
    _adFinished = _rewardedFinished = _deeplinkChecked = _tuningCompleted = 0;
}

void TovAnalyticsController::ReportFirstSession() {
    if (!Data::TovPlayerData::IsFirstSession) return;
    Report("FirstSession", {{"Source", Data::TovPlayerData::GetNonEmptyRefSource()}});
    TovGm::DoAfterInitialized([this](const TovGm::Parameters& answer, const GameMaster::TovGmGameSettings&) {
        // Without an A/B test id no event is sent; a missing group is still reported, as empty
        // text.
        if (!answer.is_object() || !answer.contains("abTestId")) return;
        const std::string id = Engine::ToText(answer["abTestId"]);
        const std::string group = answer.contains("abTestGroup") ? Engine::ToText(answer["abTestGroup"]) : "";
        Log.Debug("Reporting AbTestFirstSession: Id: " + id + ", Group: " + group);
        Report("AbTestFirstSession", {{"Id", id}, {"Group", group}});
    });
}

// The callbacks may run after this returns, so they capture copies of the name and parameters.
// Adjust gets the name alone. The log lines below are written at once, whether or not either
// service has received the event.
void TovAnalyticsController::Report(const std::string& eventName, const Engine::Json& parameters) {
    FacebookController::Instance().DoAfterFacebookInitialized([this, eventName, parameters] {
        Log.Debug("Facebook Event Reported: " + eventName);
        FacebookController::Instance().Sdk().LogAppEvent(eventName, 1.0, parameters);
    });
    AdjustController::Instance().DoAfterReceivingAdjustIdCallback(
        [eventName] { AdjustController::Instance().LogEvent(eventName); });
    Log.Debug("Reported " + eventName + " event");
    for (auto& [key, value] : parameters.items())
        Log.Debug(key + ": " + Engine::ToText(value));
}

std::string TovAnalyticsController::Categorize(double val, int maxValue, int categorySize) {
    // The maximum itself still belongs to a range: with 50 and 5, 50 gives "46-50" and 51 gives
    // ">50".
    if (val > maxValue) return ">" + std::to_string(maxValue);
    // Rounds up to the range's inclusive end: 12 with size 5 gives 5 * 3 = 15, then 15 - 4 = 11,
    // so "11-15". Keep maxValue a multiple of categorySize, or the last range reaches beyond it.
    const double upper = categorySize * std::ceil(val / categorySize);
    const double lower = upper - (categorySize - 1);
    return std::to_string(std::llround(lower)) + "-" + std::to_string(std::llround(upper));
}

void TovAnalyticsController::InitializeTovGm() {
    TovGm::Initialize();
}

void TovAnalyticsController::OnAdFinished(Ads::AdFormat format, Ads::AdUserResult result) {
    // Banner and offer-wall results are dropped. A rewarded request that ended without a video
    // still counts as an "Ad" event.
    if (format != Ads::AdFormat::Interstitial && format != Ads::AdFormat::RewardedVideo) return;
    Report("Ad",
           {{"Type", std::string(Ads::ToString(format))}, {"Result", std::string(Ads::ToString(result))}});
}

void TovAnalyticsController::OnRewardedVideoFinished(const std::string& reason, Ads::AdUserResult result,
                                                     const std::string& network) {
    // A video without a reason gets a warning instead of an event.
    if (reason.empty()) return Log.Warning("Video source is EMPTY!");
    Log.Debug("Video Source: " + reason + " - Ad Network: " + network);
    Report("RewardedVideoWatched",
           {{"Reason", reason}, {"Result", std::string(Ads::ToString(result))}, {"Network", network}});
}

void TovAnalyticsController::OnTuningCompleted(int level, int, GameMaster::LiveTuneSource source) {
    Report("LiveTuneComplete", {{"quality", level}, {"source", std::string(ToString(source))}});
}

} // namespace Tovane::Services
