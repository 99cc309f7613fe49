#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/RemoteValueConversion.h"
#include "backend/TovGm.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/json/Json.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// The remote settings: a flat set of tuning values delivered with the backend's initialize answer
/// (kept on the device under "settings" for starts without the backend), read through typed
/// getters with a default or through remote variables. State is process-wide and resets when the
/// engine shuts down; the one instance (made by the backend client) only chooses the online or
/// offline path and holds the backend subscriptions, which it drops when destroyed.
///
/// Settled = RemoteSettingsReceived raised at once (every remote variable takes its value there),
/// then, one fixed step later in real time, IsInitialized set and Initialized raised. Main thread only.
class TovGmRemoteSettings {
public:
    /// The current settings: a JSON map, or null when the text held was not a JSON object.
    using Settings = std::shared_ptr<Engine::Json>;

    /// Level Info.
    static inline Logging::TovLog Log{"TovGmRemoteSettings", Logging::DebugLevels::Info};

    /// Raised when the settings are settled, one fixed step after they were received (isSuccess:
    /// a settings set is held).
    static inline Engine::Event<bool> Initialized;
    /// Raised at once when a settings set was taken in (from the backend or the device).
    static inline Engine::Event<bool> RemoteSettingsReceived;

    static bool IsInitialized() { return _isInitialized; }
    static bool IsRemoteSettingsReceived() { return _isRemoteSettingsReceived; }

    /// With connectivity: waits for the backend's Initialized or InitializationFailed. Without: logs a
    /// warning and takes the stored copy at once.
    TovGmRemoteSettings();
    ~TovGmRemoteSettings();
    TovGmRemoteSettings(const TovGmRemoteSettings&) = delete;
    TovGmRemoteSettings& operator=(const TovGmRemoteSettings&) = delete;

    /// The backend answered: takes its "settings" (a text holding a JSON object) and stores the text
    /// on the device. An answer without settings counts as received with an empty set.
    void TovGmOnInitialized(const TovGm::Parameters& parameters, const TovGmGameSettings& gameSettings);
    /// The first backend failure: takes the stored copy (a later successful retry still delivers).
    /// After a delivery it keeps the delivered settings.
    void TovGmOnInitializationFailed();
    /// Takes the stored copy; received when there is one.
    void InitializeInOfflineMode();
    /// Records the outcome, raises RemoteSettingsReceived now and Initialized one fixed step later.
    void SetRemoteSettingsReceived(bool isSuccess);

    /// Runs the action now when initialized, else once on the next Initialized (whatever its
    /// outcome), in subscription order.
    static void DoAfterInitialized(std::function<void()> action);

    /// Whether the settings hold the key; false, with the error "TovRemoteSettings did NOT received!",
    /// before any were received.
    static bool HasKey(std::string_view key);
    /// The value's text form parsed as the type (culture-invariant; booleans "True"/"False" in any
    /// case). A missing key gives defaultValue silently; a text that does not parse gives 0 / false.
    /// Before any settings were received: the error above and defaultValue.
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    /// The value's text form; defaultValue when the key is missing.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// The stored map itself when the key holds a map (changes to it are seen by later callers), else
    /// a copy of defaultValue.
    static std::shared_ptr<Engine::Json> GetObject(std::string_view key, const Engine::Json& defaultValue);
    /// The key's list converted element by element to T (RemoteValueConversion::TryConvert; elements
    /// that do not convert are skipped), or a copy of defaultValue when the key is missing, the
    /// result would be empty, or the value is not a list (logged: "Incoming object is NOT list!!!!").
    template <class T>
    static std::vector<T> GetArray(std::string_view key, const std::vector<T>& defaultValue);

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
    static bool CheckReceived();
    /// The settings' value under the key, or null when there is none.
    static const Engine::Json* Find(std::string_view key);
    /// The settings parsed from a text: its map, or null when the text holds no JSON object.
    static Settings Parse(const std::string& text);

    static inline bool _isInitialized = false;
    static inline bool _isRemoteSettingsReceived = false;
    static inline Settings _settings = std::make_shared<Engine::Json>(Engine::Json::object());
    static constexpr const char* _remoteSettingsKey = "settings";
};

template <class T>
std::vector<T> TovGmRemoteSettings::GetArray(std::string_view key, const std::vector<T>& defaultValue) {
    std::vector<T> copy = defaultValue;
    if (!CheckReceived()) return copy;
    const Engine::Json* value = Find(key);
    if (!value) return copy;
    if (!value->is_array()) {
        Log.Error("Incoming object is NOT list!!!!");
        return copy;
    }
    std::vector<T> items;
    for (const Engine::Json& element : *value) {
        T item{};
        if (RemoteValueConversion::TryConvert(element, item)) items.push_back(std::move(item));
    }
    return items.empty() ? copy : items;
}

} // namespace Tovane::GameMaster
