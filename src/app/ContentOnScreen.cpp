/*
 * Reports which panel, popup and overlay are active, and opens some of them by name. The queries
 * go through ActiveContent(), which asks a manager from Nav for its active view. Show() picks the
 * manager by content type, and the two lists give the names that the command line accepts for
 * --screenshot-on and --show.
 */
#include "app/ContentOnScreen.h"

#include <memory>

#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "navigation/PanelManager.h"
#include "navigation/PopupManager.h"
#include "screens/popups/GeneralInformationPopupParams.h"

namespace App {
namespace {

using Tovane::Navigation::ContentTypes;
using Tovane::Navigation::Nav;

// A missing manager and a manager without an active view both give "none", so the queries work
// before the managers exist.
std::string ActiveContent(const Tovane::Navigation::ContentManagerBase* manager) {
    return manager && manager->ActiveView ? manager->ActiveView->ContentType : std::string("none");
}

// Uses the popup manager without a check, so the caller has to make sure there is one, as Show()
// does.
void ShowInformation() {
    const Engine::Color green{0.133f, 0.773f, 0.369f, 1};
    // Runs later, when a button is pressed, so it looks the manager up again instead of keeping a
    // pointer from the time of opening.
    auto close = [] {
        if (auto* popups = Nav::Popup()) popups->Close(ContentTypes::GeneralInfoPopup);
    };
    Nav::Popup()->Register(std::make_shared<Game::Scripts::GeneralInformationPopupParams>(
        "Your progress is saved on this device.", nullptr, true,
        std::vector<Game::Scripts::CustomizableButtonParams>{{"OK", green, close},
                                                             {"LATER", Engine::Color::gray, close}}));
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<std::string>& ScreenContentTypes() {
    static const std::vector<std::string> types{
        ContentTypes::MainMenuPanel,  ContentTypes::GameHudPanel,      ContentTypes::ContinuePanel,
        ContentTypes::GameOverPanel,  ContentTypes::GeneralInfoPopup,  ContentTypes::UpdateRequiredPopup,
        ContentTypes::LoadingOverlay, ContentTypes::NoInternetOverlay,
    };
    return types;
}

// A name added here is accepted by --show and reaches Show(), which treats anything but the two
// popups as an overlay. A new popup therefore needs its own branch there.
const std::vector<std::string>& ShowableContentTypes() {
    static const std::vector<std::string> types{
        ContentTypes::GeneralInfoPopup, ContentTypes::UpdateRequiredPopup, ContentTypes::LoadingOverlay,
        ContentTypes::NoInternetOverlay};
    return types;
}

bool IsOnScreen(const std::string& contentType) {
    return ActiveContent(Nav::Panel()) == contentType || ActiveContent(Nav::Popup()) == contentType ||
           ActiveContent(Nav::Overlay()) == contentType;
}

std::string ContentOnScreen() {
    return "panel " + ActiveContent(Nav::Panel()) + ", popup " + ActiveContent(Nav::Popup()) + ", overlay " +
           ActiveContent(Nav::Overlay());
}

// Does nothing when the manager concerned is missing. The information popup is registered with
// parameters for its text and buttons, the update popup by its name alone.
void Show(const std::string& contentType) {
    if (contentType == ContentTypes::GeneralInfoPopup) {
        if (Nav::Popup()) ShowInformation();
    } else if (contentType == ContentTypes::UpdateRequiredPopup) {
        if (auto* popups = Nav::Popup()) popups->Register(contentType);
    } else if (auto* overlays = Nav::Overlay()) {
        overlays->Open(contentType);
    }
}

} // namespace App
