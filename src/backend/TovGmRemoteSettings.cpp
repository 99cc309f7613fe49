/*
 * Settles one process-wide JSON set and answers typed lookups against it. The instance only picks
 * the path: the backend's answer or, without a connection or after a failure, the text kept in the
 * preferences. Both paths end in SetRemoteSettingsReceived, which needs _settings to be filled
 * already, because listeners may read values while the event is being raised. The getters check
 * the received flag, look the key up and convert the value through its text form.
 */
#include "backend/TovGmRemoteSettings.h"

#include "platform/prefs/PlayerPrefs.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::GameMaster {
namespace {

using Engine::Json;

// Holds what DoAfterInitialized queues until Initialized is raised; Reset empties it so that no
// action carries over into the next engine run.
TovGenerics::Utilities::PendingActions<bool> pending(TovGmRemoteSettings::Initialized);

} // namespace

TovGmRemoteSettings::TovGmRemoteSettings() {
    if (Services::InternetConnectionController::HasConnection()) {
        // Each handler drops only its own subscription, so a success that follows a failure still
        // gets through.
        TovGm::Initialized.Add(this, &TovGmRemoteSettings::TovGmOnInitialized);
        TovGm::InitializationFailed.Add(this, &TovGmRemoteSettings::TovGmOnInitializationFailed);
        return;
    }
    Log.Warning("There is NO internet connection! Stored remote settings will be used.");
    InitializeInOfflineMode();
}

TovGmRemoteSettings::~TovGmRemoteSettings() {
    // Also runs after an offline start or after a handler has dropped itself, when there is no
    // subscription left to remove.
    TovGm::Initialized.Remove(this, &TovGmRemoteSettings::TovGmOnInitialized);
    TovGm::InitializationFailed.Remove(this, &TovGmRemoteSettings::TovGmOnInitializationFailed);
}

void TovGmRemoteSettings::TovGmOnInitialized(const TovGm::Parameters& parameters, const TovGmGameSettings&) {
    TovGm::Initialized.Remove(this, &TovGmRemoteSettings::TovGmOnInitialized);
    auto delivered = parameters.is_object() ? parameters.find(_remoteSettingsKey) : parameters.end();
    if (delivered == parameters.end()) {
        // Counted as an empty set, so that start-up, which waits for the settings, goes on.
        Log.Debug("Server did NOT return any RemoteSettings");
        // The stored text is left alone here, so a later offline start still reads the last good
        // copy.
        _settings = std::make_shared<Json>(Json::object());
        SetRemoteSettingsReceived(true);
        return;
    }
    std::string text = Engine::ToText(*delivered);
    _settings = Parse(text);
    // A text that is no JSON object must not replace a good stored copy.
    if (_settings) Engine::PlayerPrefs::SetString(_remoteSettingsKey, text);
    // True even when Parse gave null: Find then reports each key as missing, and the getters
    // return their defaults without logging an error.
    SetRemoteSettingsReceived(true);
}

void TovGmRemoteSettings::TovGmOnInitializationFailed() {
    TovGm::InitializationFailed.Remove(this, &TovGmRemoteSettings::TovGmOnInitializationFailed);
    // A failure after the backend delivered (a further attempt) keeps the delivered set: the stored
    // copy may be older, or absent (a delivery that was no JSON object is not stored), and the
    // settings must never turn back to not received.
    if (_isRemoteSettingsReceived) return;
    InitializeInOfflineMode();
}

void TovGmRemoteSettings::InitializeInOfflineMode() {
    // Without a stored copy _settings stays as it was and the outcome is false, so getters log the
    // error and give defaults. A stored text that does not parse still counts as received.
    bool hasStored = Engine::PlayerPrefs::HasKey(_remoteSettingsKey);
    if (hasStored) _settings = Parse(Engine::PlayerPrefs::GetString(_remoteSettingsKey));
    SetRemoteSettingsReceived(hasStored);
}

void TovGmRemoteSettings::SetRemoteSettingsReceived(bool isSuccess) {
    _isRemoteSettingsReceived = isSuccess;
    RemoteSettingsReceived.Raise(isSuccess);
    // The callback captures only the outcome and touches static state, so it does not depend on
    // this instance. A failure followed by a delivery passes here twice and raises Initialized
    // twice.
    Coroutines::CoroutineController::DoAfterFixedUpdate([isSuccess] {
        _isInitialized = true;
        Initialized.Raise(isSuccess);
    });
}

void TovGmRemoteSettings::DoAfterInitialized(std::function<void()> action) {
    if (_isInitialized) {
        action();
        return;
    }
    pending.Add([action](bool) { action(); });
}

bool TovGmRemoteSettings::CheckReceived() {
    if (!_isRemoteSettingsReceived) Log.Error("TovRemoteSettings did NOT received!");
    return _isRemoteSettingsReceived;
}

// The pointer leads into _settings, so use it before another delivery can replace the set. Null
// covers both a missing set and a missing key.
const Json* TovGmRemoteSettings::Find(std::string_view key) {
    if (!_settings) return nullptr;
    auto found = _settings->find(key);
    return found == _settings->end() ? nullptr : &*found;
}

TovGmRemoteSettings::Settings TovGmRemoteSettings::Parse(const std::string& text) {
    Json parsed;
    if (!Engine::TryParseJson(text, parsed) || !parsed.is_object()) return nullptr;
    return std::make_shared<Json>(std::move(parsed));
}

bool TovGmRemoteSettings::HasKey(std::string_view key) {
    return CheckReceived() && Find(key);
}

int TovGmRemoteSettings::GetInt(std::string_view key, int defaultValue) {
    if (!CheckReceived()) return defaultValue;
    const Json* value = Find(key);
    if (!value) return defaultValue;
    int result = 0;
    // With a default of 5, a held "12" gives 12 and a held "abc" gives 0; only a missing key gives
    // 5.
    return Engine::TryParseInt(Engine::ToText(*value), result) ? result : 0;
}

float TovGmRemoteSettings::GetFloat(std::string_view key, float defaultValue) {
    if (!CheckReceived()) return defaultValue;
    const Json* value = Find(key);
    if (!value) return defaultValue;
    float result = 0;
    return Engine::TryParseFloat(Engine::ToText(*value), result) ? result : 0;
}

bool TovGmRemoteSettings::GetBool(std::string_view key, bool defaultValue) {
    if (!CheckReceived()) return defaultValue;
    const Json* value = Find(key);
    if (!value) return defaultValue;
    bool result = false;
    return Engine::TryParseBool(Engine::ToText(*value), result) && result;
}

std::string TovGmRemoteSettings::GetString(std::string_view key, std::string_view defaultValue) {
    if (!CheckReceived()) return std::string(defaultValue);
    const Json* value = Find(key);
    return value ? Engine::ToText(*value) : std::string(defaultValue);
}

std::shared_ptr<Json> TovGmRemoteSettings::GetObject(std::string_view key, const Json& defaultValue) {
    // Copied up front for the early returns, so a caller may change the result without touching
    // defaultValue.
    auto copy = std::make_shared<Json>(defaultValue);
    if (!CheckReceived()) return copy;
    const Json* value = Find(key);
    if (!value || !value->is_object()) return copy;
    // Shares the settings' ownership, so the map outlives a later delivery while it is held.
    return std::shared_ptr<Json>(_settings, const_cast<Json*>(value));
}

const Engine::ResetAfterEachEngine TovGmRemoteSettings::_resetAfterEachEngine(&TovGmRemoteSettings::Reset);

void TovGmRemoteSettings::Reset() {
    pending.Clear();
    _isInitialized = false;
    _isRemoteSettingsReceived = false;
    // An empty object rather than null, matching the state at program start.
    _settings = std::make_shared<Json>(Json::object());
    Log.DebugLevel = Logging::DebugLevels::Info;
}

} // namespace Tovane::GameMaster
