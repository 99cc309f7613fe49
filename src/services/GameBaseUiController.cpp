#include "services/GameBaseUiController.h"

#include <string>

#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "navigation/PopupManager.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Services::GameBaseUiController);

namespace Tovane::Services {
namespace {

using Navigation::ContentTypes;

/// Adds the view unless the manager is missing, the view is unset or the type is taken (the scene may
/// list it already); each of these is logged.
void Register(const Logging::TovLog& log, Navigation::ContentManagerBase* manager,
              const std::string& contentType, Navigation::ContentBase* view) {
    if (!manager) {
        log.Error("There is NO manager for " + contentType + "!");
    } else if (!view) {
        log.Error("The view of " + contentType + " is NOT set!");
    } else if (manager->Definitions.ContainsKey(contentType)) {
        log.Warning(contentType + " is ALREADY registered!");
    } else {
        manager->AddDefinition(contentType, view);
    }
}

} // namespace

void GameBaseUiController::Awake() {
    Navigation::PopupManager* popups = Navigation::Nav::Popup();
    Register(Log, popups, ContentTypes::GeneralInfoPopup, _generalInfoPopup.get());
    Register(Log, popups, ContentTypes::UpdateRequiredPopup, _updateRequiredPopup.get());
    Navigation::OverlayManager* overlays = Navigation::Nav::Overlay();
    Register(Log, overlays, ContentTypes::LoadingOverlay, _loadingOverlay.get());
    Register(Log, overlays, ContentTypes::NoInternetOverlay, _noInternetOverlay.get());
}

} // namespace Tovane::Services
