#pragma once

namespace Tovane::Navigation {

/// The keys of the system's screens; each value equals its name.
struct ContentTypes {
    static constexpr const char* GameOverPanel = "GameOverPanel";
    static constexpr const char* GameHudPanel = "GameHudPanel";
    static constexpr const char* ContinuePanel = "ContinuePanel";
    static constexpr const char* MainMenuPanel = "MainMenuPanel";
    static constexpr const char* GeneralInfoPopup = "GeneralInfoPopup";
    static constexpr const char* UpdateRequiredPopup = "UpdateRequiredPopup";
    static constexpr const char* LoadingOverlay = "LoadingOverlay";
    static constexpr const char* NoInternetOverlay = "NoInternetOverlay";
};

} // namespace Tovane::Navigation
