#pragma once
#include <memory>
#include <string>

#include "backend/RemoteVariable.h"
#include "platform/core/EngineSystem.h"
#include "platform/services/RatingPrompt.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Services {

/// Configures the native rating prompt once at start and shows it when the ad pacing decides the
/// player has had enough interstitial opportunities. The instance is made on first use and dropped
/// when the engine shuts down. Main thread only.
class RateUsController {
public:
    static RateUsController& Instance();

    /// Declared for the backend; no decision reads it.
    GameMaster::RemoteFloat RateUsProbability{"rateUsProbability", 0.1f};
    /// The interstitial opportunity at which the prompt replaces the ad.
    GameMaster::RemoteInt RateUsTotalPlayCount{"rateUsTotalPlayCount", 5};
    Logging::TovLog Log{"RateUsController", Logging::DebugLevels::Info};

    static constexpr const char* _rootPath = "RateUs/";
    static constexpr const char* _rateUsTitlePath = "RateUs/NativeTitle";
    static constexpr const char* _rateUsDescriptionPath = "RateUs/NativeDescription";
    static constexpr const char* _rateUsRatePath = "RateUs/RateButton";
    static constexpr const char* _rateUsNotInterestedPath = "RateUs/NotInterested";
    /// The product name the localization's "AppName" parameter carries.
    static constexpr const char* ProductName = "Tovane Arcade";

    /// Sets "AppName", then initializes the prompt package: debug mode off, the store address, no
    /// session or delay conditions but a connection, the translated texts, the iOS native dialog.
    void Initialize();
    /// Asks the prompt package to show the prompt (its conditions decide).
    void Show();
    /// iOS: the store address + "?action=write-review"; elsewhere the store address (the desktop
    /// stands in for Android).
    std::string GetStoreUrl() const;
    static std::string StoreUrlFor(int platformId, const std::string& storeUrl);

    /// Replaces the prompt package (default: the desktop dialog).
    void SetPrompt(std::unique_ptr<Engine::RatingPrompt> prompt) { _prompt = std::move(prompt); }
    Engine::RatingPrompt& Prompt() { return *_prompt; }

private:
    RateUsController();
    std::unique_ptr<Engine::RatingPrompt> _prompt;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Services
