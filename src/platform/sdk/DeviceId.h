#pragma once
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// The desktop stand-in for the platform's per-app device id (the phones' "android_id" and the
/// like): stable for this machine and app, and revealing nothing of the machine.
class DeviceId {
public:
    DeviceId() = delete;

    /// 64 lower-case hexadecimal digits: the HMAC-SHA-256 under appKey of /etc/machine-id (or
    /// /var/lib/dbus/machine-id). A machine without either gets a random id, made once and kept as
    /// "device-id" in the data folder. appKey names the app, it is no secret; another key gives
    /// another id.
    static std::string Get(std::string_view appKey);
    /// Get over the given files: the first machine id (32 hexadecimal digits) found in
    /// machineIdFiles, else the id kept in storedIdFile, which is created with a random id when it is
    /// missing or unreadable.
    static std::string From(std::string_view appKey, std::span<const std::string> machineIdFiles,
                            const std::string& storedIdFile);
};

} // namespace Engine
