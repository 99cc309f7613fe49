/*
 * Finds the three managers on demand and answers the device back button. The getters share one
 * lookup that searches the loaded scenes when its cached reference is empty. A back press is
 * handled from the front layer to the back: first the popup, then the panel, and on the main menu
 * the timed quit.
 */
#include "navigation/Nav.h"

#include "navigation/ContentTypes.h"
#include "navigation/OverlayManager.h"
#include "navigation/PanelManager.h"
#include "navigation/PopupManager.h"
#include "platform/core/Application.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Navigation::TovNavigation);
TOV_COMPONENT(Tovane::Navigation::Nav);

namespace Tovane::Navigation {

namespace {
constexpr double kQuitWindowSeconds = 1.0;

Engine::Ref<PopupManager> cachedPopup;
Engine::Ref<PanelManager> cachedPanel;
Engine::Ref<OverlayManager> cachedOverlay;
// The engine's real time of the last back press on the main menu: real time rather than the wall
// clock, so that a changed device clock can neither quit nor block quitting.
double lastQuitRequest = -1.0e9;

template <class T> T* Find(Engine::Ref<T>& cache) {
    // A miss is not remembered: while no manager exists, each call searches again.
    if (!cache) cache = Engine::Scene::FindObjectOfType<T>();
    return cache.get();
}

const Engine::ResetAfterEachEngine reset{[] {
    cachedPopup = nullptr;
    cachedPanel = nullptr;
    cachedOverlay = nullptr;
    lastQuitRequest = -1.0e9;
}};
} // namespace

PopupManager* Nav::Popup() {
    return Find(cachedPopup);
}

PanelManager* Nav::Panel() {
    return Find(cachedPanel);
}

OverlayManager* Nav::Overlay() {
    return Find(cachedOverlay);
}

void Nav::HandleEscapeButton() {
    if (auto* popups = Popup(); popups && popups->ActivePopupView() && popups->ActivePopupView()->CloseButton)
        popups->Close();
    auto* panels = Panel();
    if (!panels || !panels->ActivePanelView()) return;
    if (panels->ActivePanelView()->ContentType != ContentTypes::MainMenuPanel) {
        panels->ChangePanel(ContentTypes::MainMenuPanel, PanelTransitionType::None);
        return;
    }
    double now = Engine::Time::realtimeSinceStartup;
    // Presses at 10.0 and 10.6 quit, being 0.6 apart; at 10.0 and 11.0 the gap is not below 1.0,
    // so the second starts a new window.
    if (now - lastQuitRequest < kQuitWindowSeconds)
        Engine::Application::Quit();
    else
        lastQuitRequest = now;
}

} // namespace Tovane::Navigation
