/*
 * Forwards each query straight to the engine; both id functions pass the same uniqueIdKey, so
 * their ids depend on one key.
 */
#include "runtime/utilities/DeviceUtility.h"

#include "platform/sdk/DeviceId.h"
#include "platform/system/SystemInfo.h"

namespace TovGenerics::Utilities::DeviceUtility {

std::string GetDeviceOs() {
    return Engine::SystemInfo::operatingSystem();
}

std::string GetDeviceModel() {
    return Engine::SystemInfo::deviceModel();
}

std::string GetDeviceUniqueId() {
    // The key is a mutable global read at call time, so assigning to it affects later calls.
    return Engine::DeviceId::Get(uniqueIdKey);
}

std::string DeviceUniqueIdFrom(std::span<const std::string> machineIdFiles, const std::string& storedIdFile) {
    return Engine::DeviceId::From(uniqueIdKey, machineIdFiles, storedIdFile);
}

} // namespace TovGenerics::Utilities::DeviceUtility
