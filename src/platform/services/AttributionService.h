#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace Engine {

/// How the attribution SDK is started, with its handlers. The session and deep-link handlers run on
/// the main thread; the attribution handler may run on any thread.
struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";
    std::string logLevel = "Suppress";
    bool sendInBackground = false;
    bool eventBufferingEnabled = true;
    bool launchDeferredDeeplink = true;
    /// (the SDK's device id)
    std::function<void(const std::string&)> onSessionSuccess;
    std::function<void()> onSessionFailure;
    /// (deep link) -> whether the SDK should open it.
    std::function<bool(const std::string&)> onDeferredDeeplink;
    /// The attribution as the SDK delivered it: a JSON map with "trackerName", "adgroup", "adid",
    /// "campaign", "clickLabel", "creative", "network", "trackerToken" (any may be missing); none
    /// when the SDK has no attribution. May be called on the SDK's own thread.
    std::function<void(const std::optional<Json>&)> onAttributionChanged;
};

/// A mobile attribution SDK.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    /// Starts a session with this configuration (a second start replaces the first).
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
    /// The SDK's device id.
    virtual std::string GetAdid() const = 0;
};

} // namespace Engine
