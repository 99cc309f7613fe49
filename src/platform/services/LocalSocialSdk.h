#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/StandInConfig.h"

namespace Engine {

/// The desktop social SDK: initialization ends in the next frame (section "social": "initializes"
/// true, false to simulate a failure) and every app event is appended to the events log as
/// {"sdk": "social", "event": name, "valueToSum": v, "parameters": {...}}; activating the app is
/// logged as the event "fb_mobile_activate_app".
class LocalSocialSdk final : public SocialSdk {
public:
    explicit LocalSocialSdk(bool initializes = StandInConfig::Load("social").Flag("initializes", true));
    ~LocalSocialSdk() override;
    LocalSocialSdk(const LocalSocialSdk&) = delete;
    LocalSocialSdk& operator=(const LocalSocialSdk&) = delete;

    void Init(const std::string& appId, const std::string& locale, std::function<void(bool)> hideGame,
              std::function<void(bool)> onInitialized) override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, double valueToSum, const Json& parameters) override;

    const std::string& appId() const { return _appId; }
    /// The SDK's own UI covers the game (false) or leaves it (true).
    void SetGameShown(bool shown);

private:
    bool _initializes;
    bool _initialized = false;
    std::string _appId;
    std::function<void(bool)> _hideGame;
    Event<>::Handle _pending = 0;
};

} // namespace Engine
