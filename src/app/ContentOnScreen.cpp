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

bool IsActiveOn(const Tovane::Navigation::ContentManagerBase* manager, const std::string& contentType) {
    return manager && manager->ActiveView && manager->ActiveView->ContentType == contentType;
}

void ShowInformation() {
    const Engine::Color green{0.133f, 0.773f, 0.369f, 1};
    auto close = [] {
        if (auto* popups = Nav::Popup()) popups->Close(ContentTypes::GeneralInfoPopup);
    };
    Nav::Popup()->Register(std::make_shared<Game::Scripts::GeneralInformationPopupParams>(
        "Your progress is saved on this device.", nullptr, true,
        std::vector<Game::Scripts::CustomizableButtonParams>{{"OK", green, close},
                                                             {"LATER", Engine::Color::gray, close}}));
}

} // namespace

const std::vector<std::string>& ScreenContentTypes() {
    static const std::vector<std::string> types{
        ContentTypes::MainMenuPanel,  ContentTypes::GameHudPanel,      ContentTypes::ContinuePanel,
        ContentTypes::GameOverPanel,  ContentTypes::GeneralInfoPopup,  ContentTypes::UpdateRequiredPopup,
        ContentTypes::LoadingOverlay, ContentTypes::NoInternetOverlay,
    };
    return types;
}

const std::vector<std::string>& ShowableContentTypes() {
    static const std::vector<std::string> types{
        ContentTypes::GeneralInfoPopup, ContentTypes::UpdateRequiredPopup, ContentTypes::LoadingOverlay,
        ContentTypes::NoInternetOverlay};
    return types;
}

bool IsOnScreen(const std::string& contentType) {
    return IsActiveOn(Nav::Panel(), contentType) || IsActiveOn(Nav::Popup(), contentType) ||
           IsActiveOn(Nav::Overlay(), contentType);
}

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
