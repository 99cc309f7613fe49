#pragma once
#include <span>
#include <string>

/// Facts about the device the program runs on.
namespace TovGenerics::Utilities::DeviceUtility {

/// Key of the keyed hash that turns the machine id into this app's device id. An app identifier, not
/// a secret; changing it changes every device id.
inline std::string uniqueIdKey = "tovane.device-id.v1";

/// The operating system, e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))": kernel name and
/// release, then the distribution's name when /etc/os-release gives one.
std::string GetDeviceOs();
/// The machine's maker and model from the firmware tables, or the processor architecture (e.g.
/// "x86_64") when they cannot be read.
std::string GetDeviceModel();
/// A stable id for this device and app that reveals nothing of the machine: 64 lower-case hexadecimal
/// digits, the HMAC-SHA-256 under uniqueIdKey of /etc/machine-id (or /var/lib/dbus/machine-id). A
/// machine without either gets a random id, made once and kept as "device-id" in the data folder.
std::string GetDeviceUniqueId();
/// GetDeviceUniqueId over the given files: the first machine id (32 hexadecimal digits) found in
/// machineIdFiles, else the id kept in storedIdFile, which is created with a random id when it is
/// missing or unreadable.
std::string DeviceUniqueIdFrom(std::span<const std::string> machineIdFiles, const std::string& storedIdFile);

} // namespace TovGenerics::Utilities::DeviceUtility
