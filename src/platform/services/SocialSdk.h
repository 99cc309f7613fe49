#pragma once
#include <functional>
#include <string>

#include "platform/json/Json.h"

namespace Engine {

/// The social SDK: initialization and app events. Main thread only; callbacks arrive on it.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    /// hideGame(isGameShown) when the SDK's own UI hides or shows the game; onInitialized(success)
    /// once initialization ends.
    virtual void Init(const std::string& appId, const std::string& locale, std::function<void(bool)> hideGame,
                      std::function<void(bool)> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    /// Parameters: a JSON map, sent in its order.
    virtual void LogAppEvent(const std::string& name, double valueToSum, const Json& parameters) = 0;
};

} // namespace Engine
