#pragma once
#include "navigation/OverlayView.h"
#include "navigation/PopupView.h"
#include "platform/core/Behaviour.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Services {

/// Registers the framework's shared popups and overlays with the navigation when it is created: on
/// the popup manager "GeneralInfoPopup" and "UpdateRequiredPopup", on the overlay manager
/// "LoadingOverlay" and "NoInternetOverlay", each with the template view set in the scene. Place it
/// after the managers, whose own creation restores their definitions from the scene.
class GameBaseUiController : public Engine::Behaviour {
public:
    Logging::TovLog Log{"GameBaseUiController", Logging::DebugLevels::Info};

    void Awake() override;

    template <class V> void Fields(V& v) {
        v("GeneralInfoPopup", _generalInfoPopup);
        v("UpdateRequiredPopup", _updateRequiredPopup);
        v("LoadingOverlay", _loadingOverlay);
        v("NoInternetOverlay", _noInternetOverlay);
    }

private:
    Engine::Ref<Navigation::PopupView> _generalInfoPopup;
    Engine::Ref<Navigation::PopupView> _updateRequiredPopup;
    Engine::Ref<Navigation::OverlayView> _loadingOverlay;
    Engine::Ref<Navigation::OverlayView> _noInternetOverlay;
};

} // namespace Tovane::Services
