// The initialize request: one attempt, its form and the reading of its answer.
#include <string>

#include "backend/TovGm.h"
#include "backend/TovGmHelper.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/WebRequest.h"
#include "platform/system/SystemInfo.h"
#include "runtime/coroutines/CoroutineController.h"

namespace Tovane::GameMaster {
namespace {

// Leaves an unknown value out of the form, whereas deviceId or advertiserId go out even when
// empty.
void AddIfNotEmpty(Engine::WWWForm& form, const char* name, const std::string& value) {
    if (!value.empty()) form.AddField(name, value);
}

} // namespace

// Lists the values the form draws on, except the environment, and also shows the empty ones that
// InitializeForm leaves out.
void TovGm::LogRequestSummary(const TovGmHost& host) {
    Log.Debug("Initialize: \nGameId:" + std::to_string(host.GameId()) +
              "\nPlatform: " + std::to_string(host.PlatformId()) + "\nDeviceId: " + host.DeviceId() +
              "\nAdvertisingId: " + host.AdvertisingId() + "\nAdjustId: " + host.AdjustId() +
              "\nRefSource: " + host.NonEmptyRefSource() + "\nRefCampaign: " + host.RefCampaign() +
              "\nRefAdGroup: " + host.RefAdGroup() + "\nRefCreative: " + host.RefCreative() +
              " \nUserAge: " + std::to_string(host.UserAge()) + "\nLang: " + host.SystemLanguage() +
              "\nDeviceModel: " + Engine::SystemInfo::deviceModel() + "\nDeviceOs: " +
              Engine::SystemInfo::operatingSystem() + "\nCrossPromotionId: " + host.CrossPromotionId() +
              "\nCrossPromotionSource: " + host.CrossPromotionSource());
}

Engine::WWWForm TovGm::InitializeForm(const TovGmHost& host) {
    Engine::WWWForm form;
    form.AddField("gameId", std::to_string(host.GameId()));
    form.AddField("platform", std::to_string(host.PlatformId()));
    form.AddField("environment", std::to_string(host.Environment()));
    form.AddField("deviceId", host.DeviceId());
    form.AddField("advertiserId", host.AdvertisingId());
    form.AddField("userAge", std::to_string(host.UserAge()));
    form.AddField("lang", host.SystemLanguage());
    form.AddField("deviceModel", Engine::SystemInfo::deviceModel());
    form.AddField("deviceOs", Engine::SystemInfo::operatingSystem());
    // Read once, so the value checked is the value sent. The source goes out only together with an
    // id.
    const std::string crossPromotionId = host.CrossPromotionId();
    if (!crossPromotionId.empty()) {
        form.AddField("crossPromotionId", crossPromotionId);
        form.AddField("crossPromotionSource", host.CrossPromotionSource());
    }
    form.AddField("refSource", host.NonEmptyRefSource());
    AddIfNotEmpty(form, "adjustId", host.AdjustId());
    AddIfNotEmpty(form, "refCampaign", host.RefCampaign());
    AddIfNotEmpty(form, "refAdGroup", host.RefAdGroup());
    AddIfNotEmpty(form, "refCreative", host.RefCreative());
    return form;
}

// Fills the results in order: outPlayerId may already be set when the settings turn out unusable,
// so the caller must drop both on false.
bool TovGm::ReadAnswer(const Parameters& answer, std::int64_t& outPlayerId,
                       TovGmGameSettings& outGameSettings) {
    auto id = answer.find("playerId");
    if (id == answer.end() || !Engine::TryGetLong(*id, outPlayerId)) {
        Log.Error("Initialization FAILED! The answer has no integer playerId.");
        return false;
    }
    auto settings = answer.find(_gameSettingsKey);
    Engine::Json decoded;
    // The settings pass through text and a second parse, which lets them arrive as a string that
    // holds JSON.
    if (settings == answer.end() || !Engine::TryParseJson(Engine::ToText(*settings), decoded) ||
        !Engine::FromJson(decoded, outGameSettings)) {
        Log.Error("Initialization FAILED! The answer has no gameSettings object.");
        return false;
    }
    return true;
}

Engine::Routine TovGm::InitializeRoutine() {
    LogRequestSummary(*_host);
    auto request = TovGmHelper::Post(_trackerUrl + "/initialize", InitializeForm(*_host));
    Log.Debug("Sending INITIALIZATION request");
    // A first attempt has a timeout of 5 and schedules the overlay check. Once _failedOnce is set,
    // the timeout is 10 and no check is scheduled.
    if (_failedOnce) {
        request->timeout = 10;
    } else {
        request->timeout = 5;
        Coroutines::CoroutineController::DoAfterGivenTime(2, [] { OpenLoadingOverlayIfStillWaiting(); });
    }
    // Raised before the routine suspends and lowered as soon as it resumes, because the delayed
    // overlay check reads it. If the answer comes before the delay ends, the check finds the flag
    // down and opens nothing.
    _attemptInFlight = true;
    co_yield request->SendWebRequest();
    _attemptInFlight = false;
    // Done before the answer is judged, so success and failure both take the overlay away.
    CloseLoadingOverlay();

    // Decoded into locals: a failed attempt after a success keeps the answer late waiters get.
    Parameters answer;
    std::int64_t playerId = 0;
    TovGmGameSettings gameSettings;
    // The order matters: the body is parsed only after a status of 200, and ReadAnswer searches
    // only a decoded envelope whose code was 0. The first test that fails skips the rest and leads
    // to the failure path below.
    if (TovGmHelper::IsOk(*request) && TovGmHelper::GetServerResult(request->text(), answer) &&
        ReadAnswer(answer, playerId, gameSettings)) {
        CompleteInitialization(playerId, std::move(answer), std::move(gameSettings));
        co_return;
    }
    Log.Error("Initialization FAILED!\nresponseCode: " + std::to_string(request->responseCode()) +
              "\nerror: " + request->error() + "\ntext: " + TovGmHelper::Excerpt(request->text()));
    OnInitializationFailed();
}

// Runs from a delayed call, by when the host may be gone or the attempt over, so the state is
// tested again here and not when the call is scheduled.
void TovGm::OpenLoadingOverlayIfStillWaiting() {
    // An answer with player id 0 leaves the client uninitialized though the attempt has ended.
    if (_host && _attemptInFlight && !_failedOnce && !IsInitialized())
        _host->OpenOverlay(_loadingOverlayContentType);
}

// Compares the content type first, so an overlay that the game opened for something else stays
// open.
void TovGm::CloseLoadingOverlay() {
    if (_host->ActiveOverlayContentType() == _loadingOverlayContentType) _host->CloseOverlay();
}

} // namespace Tovane::GameMaster
