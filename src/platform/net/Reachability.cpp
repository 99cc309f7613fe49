#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/Loop.h"
#include "platform/net/RecentAnswer.h"

namespace Engine {
namespace {

std::optional<NetworkReachability> overrideValue;
bool overrideOutlivesEngines = false;

// Asking the interfaces takes a netlink round trip, and a game running faster than the wall clock
// asks many times a wall second. Kept for less than the once a second the game asks at real speed,
// so that there every question is answered afresh.
RecentAnswer<NetworkReachability> interfaces(std::chrono::milliseconds(500));

// Cleared after each engine, so an override set by a teardown step does not reach the next engine;
// one set while no engine ran outlives them. Each engine's first question asks the interfaces.
const ResetAfterEachEngine clearOverride([] {
    if (!overrideOutlivesEngines) overrideValue.reset();
    interfaces.Forget();
});

bool IsCarrierInterface(std::string_view name) {
    return name.starts_with("wwan") || name.starts_with("ppp");
}

bool IsUsable(const ifaddrs& entry) {
    if (!entry.ifa_addr || !entry.ifa_name) return false;
    int family = entry.ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) return false;
    unsigned flags = entry.ifa_flags;
    return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}

} // namespace

NetworkReachability Reachability::Current() {
    if (overrideValue) return *overrideValue;
    return interfaces.Get(RecentAnswer<NetworkReachability>::Clock::now(), &Reachability::FromInterfaces);
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    overrideValue = value;
    overrideOutlivesEngines = !Loop::Exists();
}

std::optional<NetworkReachability> Reachability::Override() {
    return overrideValue;
}

NetworkReachability Reachability::FromInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!IsUsable(*entry)) continue;
        if (!IsCarrierInterface(entry->ifa_name)) {
            result = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
        result = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    freeifaddrs(list);
    return result;
}

} // namespace Engine
