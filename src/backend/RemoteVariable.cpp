/*
 * Keeps tuning values in step with the remote settings. Each concrete constructor ends with
 * Follow, which reads settings already held and subscribes to later deliveries. TryUpdateValue
 * checks for the key, then the concrete UpdateValue reads the value in its own type.
 */
#include "backend/RemoteVariable.h"

#include "backend/TovGmRemoteSettings.h"
#include "platform/json/Json.h"

namespace Tovane::GameMaster {

RemoteVariable::RemoteVariable(std::string remoteKey) : RemoteKey(std::move(remoteKey)) {}

RemoteVariable::~RemoteVariable() {
    // The event knows this object by its address, so the subscription must end with the object.
    TovGmRemoteSettings::RemoteSettingsReceived.Remove(this, &RemoteVariable::TryUpdateValue);
}

void RemoteVariable::Follow() {
    if (RemoteKey.empty()) return;
    TryUpdateValue(false);
    TovGmRemoteSettings::RemoteSettingsReceived.Add(this, &RemoteVariable::TryUpdateValue);
}

void RemoteVariable::TryUpdateValue(bool /*isSuccess*/) {
    if (!TovGmRemoteSettings::IsRemoteSettingsReceived()) return;
    if (TovGmRemoteSettings::HasKey(RemoteKey))
        UpdateValue();
    else
        _log.Error("Key: '" + RemoteKey + "' does not exist in TovRemoteSettings.");
}

RemoteBool::RemoteBool(std::string remoteKey, bool defaultValue)
    : TypedRemoteVariable(std::move(remoteKey), defaultValue) {
    // Called here and not in the base constructor, because Follow can reach the virtual
    // UpdateValue, and this class's override is not in effect until the bases are built.
    Follow();
}

void RemoteBool::UpdateValue() {
    // The fallback is false, not DefaultValue; TryUpdateValue gets here only after finding the
    // key.
    Value = TovGmRemoteSettings::GetBool(RemoteKey, false);
}

RemoteFloat::RemoteFloat(std::string remoteKey, float defaultValue)
    : TypedRemoteVariable(std::move(remoteKey), defaultValue) {
    Follow();
}

std::string RemoteFloat::ConvertToString() const {
    return Engine::FormatDouble(Engine::ShortestDouble(Value));
}

void RemoteFloat::UpdateValue() {
    Value = TovGmRemoteSettings::GetFloat(RemoteKey, 0);
}

RemoteInt::RemoteInt(std::string remoteKey, int defaultValue)
    : TypedRemoteVariable(std::move(remoteKey), defaultValue) {
    Follow();
}

void RemoteInt::UpdateValue() {
    Value = TovGmRemoteSettings::GetInt(RemoteKey, 0);
}

RemoteString::RemoteString(std::string remoteKey, std::string defaultValue)
    : TypedRemoteVariable(std::move(remoteKey), std::move(defaultValue)) {
    Follow();
}

void RemoteString::UpdateValue() {
    Value = TovGmRemoteSettings::GetString(RemoteKey, "");
}

} // namespace Tovane::GameMaster
