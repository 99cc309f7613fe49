#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/services/SocialSdk.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Services {

/// Starts the social SDK with the app id the backend delivers, once the backend client is
/// initialized, and lets reports wait for it. The instance is made on first use and dropped when the
/// engine shuts down. Main thread only.
class FacebookController {
public:
    static FacebookController& Instance();

    /// (success) when an initialization ends.
    static inline Engine::Event<bool> Initialized;
    Logging::TovLog Log{"FacebookController", Logging::DebugLevels::Info};

    /// The SDK's own flag.
    bool IsInitialized() const { return _sdk->IsInitialized(); }
    void Initialize();
    /// Runs the action now if the SDK is initialized, else once on Initialized(true).
    void DoAfterFacebookInitialized(std::function<void()> action);

    /// Replaces the SDK (default: the desktop stand-in).
    void SetSdk(std::unique_ptr<Engine::SocialSdk> sdk) { _sdk = std::move(sdk); }
    Engine::SocialSdk& Sdk() { return *_sdk; }

private:
    FacebookController();
    void OnInitialized(bool success);
    static void OnHideGame(bool isGameShown);

    std::unique_ptr<Engine::SocialSdk> _sdk;
    std::vector<std::function<void()>> _waiting;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Services
