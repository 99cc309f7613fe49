/*
 * Opens and closes the menu panel around a blur notification that reveals the shoot hint. The
 * subscription lasts from Open to Close.
 */
#include "screens/menu/MainMenuPanelView.h"

#include "core/data/GameConfig.h"
#include "navigation/Nav.h"
#include "platform/reflection/Reflect.h"
#include "screens/presentation/BlurBehaviour.h"

TOV_COMPONENT(Game::Scripts::MainMenuPanelView);
TOV_METHOD(Game::Scripts::MainMenuPanelView, OnPlayButtonClicked);
TOV_METHOD(Game::Scripts::MainMenuPanelView, OnSwipeInput);

namespace Game::Scripts {

void MainMenuPanelView::Open(const Tovane::Navigation::PanelParams& params) {
    if (_shootHintContainer) _shootHintContainer->SetActive(false);
    // Exactly one of the two is meant to show: the settings element when the config enables sound,
    // otherwise the vibration button.
    const bool soundEnabled = GameConfig::Instance().IsSoundEnabled;
    if (_vibrationButton) _vibrationButton->SetActive(!soundEnabled);
    if (_settingsElement) _settingsElement->SetActive(soundEnabled);
    // Dropping an earlier subscription first keeps a repeated Open from adding a second one. The
    // new one is made before the base Open, so a blur finishing during that call is still caught.
    StopListening();
    _prepareBlurHandle = BlurBehaviour::PrepareBlurCompleted.Add([this] { ShowShootHint(); });
    PanelView::Open(params);
}

void MainMenuPanelView::Close() {
    StopListening();
    PanelView::Close();
    OnClosed();
}

void MainMenuPanelView::OnPlayButtonClicked() {
    Tovane::Navigation::PanelManager* panels = Tovane::Navigation::Nav::Panel();
    // Close names no panel, so this check keeps a click or swipe from closing another panel that
    // is active.
    if (panels && panels->ActivePanelView() == this) panels->Close();
}

void MainMenuPanelView::OnSwipeInput(glm::vec2) {
    OnPlayButtonClicked();
}

void MainMenuPanelView::ShowShootHint() {
    if (_shootHintContainer) _shootHintContainer->SetActive(true);
}

void MainMenuPanelView::StopListening() {
    BlurBehaviour::PrepareBlurCompleted.Remove(_prepareBlurHandle);
    _prepareBlurHandle = 0;
}

} // namespace Game::Scripts
