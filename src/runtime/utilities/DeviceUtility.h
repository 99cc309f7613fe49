#pragma once
#include <span>
#include <string>

/// Facts about the device the program runs on, as the engine gives them.
namespace TovGenerics::Utilities::DeviceUtility {

/// Key of the keyed hash that turns the machine id into this app's device id. An app identifier, not
/// a secret; changing it changes every device id.
inline std::string uniqueIdKey = "tovane.device-id.v1";

/// The operating system (Engine::SystemInfo::operatingSystem), e.g. "Linux 6.1.0-18-amd64 (Debian
/// GNU/Linux 12 (bookworm))".
std::string GetDeviceOs();
/// The machine's maker and model (Engine::SystemInfo::deviceModel), or the processor architecture.
std::string GetDeviceModel();
/// This app's id for the device (Engine::DeviceId::Get under uniqueIdKey): 64 lower-case hexadecimal
/// digits that reveal nothing of the machine.
std::string GetDeviceUniqueId();
/// GetDeviceUniqueId over the given files (Engine::DeviceId::From under uniqueIdKey).
std::string DeviceUniqueIdFrom(std::span<const std::string> machineIdFiles, const std::string& storedIdFile);

} // namespace TovGenerics::Utilities::DeviceUtility
