#pragma once
#include <optional>

namespace Engine {

/// How the device can reach the internet, as the operating system reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

/// The device's internet reachability. On the desktop: reachable via local area network when some
/// non-loopback interface is up and running with an IPv4 or IPv6 address (mobile broadband
/// interfaces, "wwan*" and "ppp*", count as carrier data). It says nothing about whether a server
/// answers. Main thread only.
class Reachability {
public:
    /// The current reachability: the override when one is set, else the interfaces' state, asked
    /// anew when the last answer is half a second of wall time old.
    static NetworkReachability Current();

    /// Makes Current() report this value (tests, bots); nullopt returns to the real state. An override
    /// set while an engine exists (its teardown included) lasts until that engine is gone; one set with
    /// no engine lasts for the process.
    static void SetOverride(std::optional<NetworkReachability> value);
    static std::optional<NetworkReachability> Override();

    /// What the network interfaces say, ignoring any override.
    static NetworkReachability FromInterfaces();
};

} // namespace Engine
