/*
 * Posts session lengths, ad views and attribution data to the tracker as the host's events arrive.
 * The constructor wires each report to the stage of start-up it depends on, so events can come
 * before their data is ready and the handlers check for that. Session reports are sent without
 * waiting for an answer, ad reports wait only to log a rejection, and attribution schedules itself
 * again until it is accepted.
 */
#include "backend/TovGmReporting.h"

#include <cmath>
#include <memory>
#include <string>

#include "backend/TovGm.h"
#include "backend/TovGmHelper.h"
#include "platform/core/Time.h"
#include "platform/json/Json.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/coroutines/CoroutineWorker.h"

namespace Tovane::GameMaster {
namespace {

using Coroutines::CoroutineController;

} // namespace

TovGmReporting::TovGmReporting() {
    TovGmHost& host = *TovGm::Host();
    TovGm::DoAfterInitialized(([this] {
        TovGm::Host()->AdStarted().Add(this, &TovGmReporting::OnAdStarted);
        TovGm::Host()->AdRequestResult().Add(this, &TovGmReporting::TovAdOnAdRequestResult);
    }));
    // Attribution passes three gates in turn: player stats, the deeplink check, then TovGm's
    // initialization in OnDeeplinkCheckCompleted.
    host.DoAfterPlayerStatsInitialized(([this] {
        TovGm::Host()->DoAfterDeeplinkCheckCompleted(
            ([this](bool isDeeplinkMode, const std::string& refSource) {
                OnDeeplinkCheckCompleted(isDeeplinkMode, refSource);
            }));
    }));
    // Subscribed at once, while the session start is set only after the game is initialized;
    // OnPauseStateChanged turns away a pause that falls in between.
    host.PauseStateChanged().Add(this, &TovGmReporting::OnPauseStateChanged);
    host.DoAfterGameInitialized(([this] {
        Log.Debug("Initial session date set!");
        _initialSessionDate = Engine::Time::realtimeSinceStartup;
    }));
}

TovGmReporting::~TovGmReporting() {
    // The host must still exist at this point. The ad handlers are removed even if TovGm never got
    // far enough to add them.
    TovGmHost& host = *TovGm::Host();
    host.PauseStateChanged().Remove(this, &TovGmReporting::OnPauseStateChanged);
    host.AdStarted().Remove(this, &TovGmReporting::OnAdStarted);
    host.AdRequestResult().Remove(this, &TovGmReporting::TovAdOnAdRequestResult);
}

void TovGmReporting::OnPauseStateChanged(bool paused) {
    if (_initialSessionDate < 0) {
        Log.Error("Initial Session Date is NOT set yet! Waiting for initialize...");
        return;
    }
    const double now = Engine::Time::realtimeSinceStartup;
    if (!paused) {
        _initialSessionDate = now;
        return;
    }
    // Rounded down: 12.9 seconds are reported as 12, and 0.4 becomes 0, which ReportSession
    // refuses.
    const int duration = static_cast<int>(std::floor(now - _initialSessionDate));
    ReportSession(duration);
    Log.Debug("Paused: True,\nTimeBeforePause: " + std::to_string(duration));
}

void TovGmReporting::ReportSession(int duration) {
    if (!TovGm::IsInitialized()) {
        Log.Error("TovGm is NOT Initialized yet!");
        return;
    }
    if (duration <= 0) {
        Log.Error("Duration can NOT be lower than 1!");
        return;
    }
    Engine::WWWForm form;
    form.AddField("playerId", std::to_string(TovGm::PlayerId()));
    form.AddField("duration", std::to_string(duration));
    TovGmHelper::Post(TovGm::TovGmTrackerUrl() + "/sessionEnd", form)->SendWebRequest();
    Log.Debug("Session report Duration: " + std::to_string(duration));
}

void TovGmReporting::OnAdStarted(AdFormat adFormat) {
    if (adFormat == AdFormat::Interstitial)
        StartWatchAd(InterstitialAdType, adFormat);
    else if (adFormat == AdFormat::RewardedVideo)
        StartWatchAd(RewardedVideoAdType, adFormat);
}

void TovGmReporting::TovAdOnAdRequestResult(AdFormat adFormat, AdNetworkResult result) {
    // OnAdStarted ignores banners, so a fill is what counts for them, and each further fill is
    // posted again.
    if (adFormat == AdFormat::Banner && result == AdNetworkResult::Fill) StartWatchAd(BannerAdType, adFormat);
}

void TovGmReporting::StartWatchAd(int adType, AdFormat adFormat) {
    // Several may run at once: plain routines on the worker, not keyed ones.
    Coroutines::CoroutineWorker::Instance()->StartCoroutine(
        WatchAd(TovGm::PlayerId(), adType, TovGm::Host()->AdInfoOf(adFormat)));
}

Engine::Routine TovGmReporting::WatchAd(std::int64_t playerId, int adType, AdInfo info) {
    if (!TovGm::IsInitialized()) {
        Log.Error("TovGm is NOT Initialized yet!");
        co_return;
    }
    Engine::WWWForm form;
    form.AddField("playerId", std::to_string(playerId));
    form.AddField("adType", std::to_string(adType));
    form.AddField("ecpm", Engine::FormatDouble(info.ecpm));
    form.AddField("adNetwork", info.adNetwork);
    auto request = TovGmHelper::Post(TovGm::TovGmTrackerUrl() + "/watchAd", form);
    Log.Debug("Sending WATCHAD request");
    // The request is held in the coroutine's frame across the wait, because its code and text are
    // read afterwards. A rejected ad report is logged and not sent again.
    co_yield request->SendWebRequest();
    if (request->responseCode() != 200)
        Log.Error("WatchAd Request REJECTED! responseCode: " + std::to_string(request->responseCode()) +
                  " errorCode: " + TovGmHelper::Excerpt(request->text()));
}

void TovGmReporting::OnDeeplinkCheckCompleted(bool isDeeplinkMode, const std::string& refSource) {
    // refSource is copied into the callback, since the reference may be gone by the time TovGm is
    // initialized.
    TovGm::DoAfterInitialized(
        ([this, isDeeplinkMode, refSource] { UpdatePlayerAttributes(isDeeplinkMode, refSource); }));
}

void TovGmReporting::UpdatePlayerAttributes(bool isDeeplinkMode, std::string refSource) {
    CoroutineController::StartCoroutine(UpdateAttributesRoutine(isDeeplinkMode, std::move(refSource)));
}

Engine::Routine TovGmReporting::UpdateAttributesRoutine(bool isDeeplinkMode, std::string refSource) {
    TovGmHost& host = *TovGm::Host();
    // Checked anew on each attempt, so a waiting retry ends quietly once another attempt has been
    // accepted.
    if (host.AdjustIdUpdated()) co_return;
    Engine::WWWForm form;
    form.AddField("playerId", std::to_string(TovGm::PlayerId()));
    // Empty values are left out: with only adjustId and refSource known, the form holds those two
    // and playerId. Host values are read again on each attempt, so attribution that arrives
    // between attempts is sent too, while refSource stays as first given.
    for (auto [name, value] : {std::pair{"adjustId", host.AdjustId()},
                               {"refSource", refSource},
                               {"refCampaign", host.RefCampaign()},
                               {"refAdGroup", host.RefAdGroup()},
                               {"refCreative", host.RefCreative()}})
        if (!value.empty()) form.AddField(name, value);
    auto request = TovGmHelper::Post(TovGm::TovGmTrackerUrl() + "/updatePlayerAdjustAttributes", form);
    // Bounds the wait below; a request that never ended would keep the routine from reaching its
    // retry.
    request->timeout = 10;
    Log.Debug("Sending UpdatePlayerAdjustAttributes request");
    co_yield request->SendWebRequest();
    if (request->responseCode() == 200) {
        host.SetAdjustIdUpdated(true);
        Log.Debug("Adjust Id is updated sucessfully");
        co_return;
    }
    Log.Error("Adjust Id is NOT updated! Retrying...");
    // Starts a fresh routine instead of looping. The interval counts from the failed answer, so
    // attempts of one chain do not overlap.
    CoroutineController::DoAfterGivenTime(
        static_cast<float>(_retryUpdateAdjustAttributesInterval),
        ([this, isDeeplinkMode, refSource] { UpdatePlayerAttributes(isDeeplinkMode, refSource); }));
}

} // namespace Tovane::GameMaster
