/*
 * Switches the navigation's panels as a run proceeds. Initialize hooks up three sources: session
 * state changes, the level-end trigger and the main menu's opening. The first two end in
 * ChangePanel, while the third only has the next difficulty loaded. Dispose unhooks them and has
 * to run while this object still exists, because the callbacks hold a pointer to it.
 */
#include "screens/presentation/UIController.h"

#include "level/GameController.h"
#include "level/ResourceController.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/core/Scene.h"

namespace Game::Scripts {
namespace {

using Tovane::Navigation::ContentTypes;
using Tovane::Navigation::Nav;
using Tovane::Navigation::PanelTransitionType;

} // namespace

void UIController::Initialize() {
    SessionController::GameStateChanged.Add(this, &UIController::OnGameStateChanged);
    GameController* game = GameController::Instance();
    _levelEndVolume = game ? game->GetSceneInfo().LevelEndVolume() : nullptr;
    // After the session's own handler, which advances the level first.
    if (_levelEndVolume)
        _levelEndHandle =
            _levelEndVolume->TriggerVolumeEnter.AddListener([this] { OnLevelCompleteTriggerHit(); });
    Tovane::Navigation::PanelManager* panels = Nav::Panel();
    if (!panels) {
        Log.Error("No panel manager to show the screens.");
        return;
    }
    _mainMenuPanel = panels->GetPanelView(ContentTypes::MainMenuPanel);
    // Subscribed before Open below, so that the very first opening of the menu is heard too.
    _mainMenuOpeningHandle = _mainMenuPanel->Opening.Add([this] { OnMainMenuPanelOpening(); });
    panels->Open(ContentTypes::MainMenuPanel, PanelTransitionType::None);
}

// Clearing both references at the end makes a second call skip the trigger and panel removals.
void UIController::Dispose() {
    SessionController::GameStateChanged.Remove(this, &UIController::OnGameStateChanged);
    if (_levelEndVolume) _levelEndVolume->TriggerVolumeEnter.RemoveListener(_levelEndHandle);
    if (Nav::Panel() && _mainMenuPanel) _mainMenuPanel->Opening.Remove(_mainMenuOpeningHandle);
    _levelEndVolume = nullptr;
    _mainMenuPanel = nullptr;
}

void UIController::OnGameStateChanged(GameState, GameState to) {
    if (to == GameState::Prompting) {
        Log.Debug("Should open game over panel now!..", "OnPlayerDied");
        GameController* game = GameController::Instance();
        SessionController* session = game ? game->SessionController() : nullptr;
        // With no game or no session there is nothing to continue, so the game-over panel is
        // chosen. States other than Prompting and Playing leave the panel as it is.
        ChangePanel(session && session->CanContinue() ? ContentTypes::ContinuePanel
                                                      : ContentTypes::GameOverPanel);
    } else if (to == GameState::Playing) {
        ChangePanel(ContentTypes::GameHudPanel);
    }
}

void UIController::OnLevelCompleteTriggerHit() {
    // The session, told first, counts the crossing only while the run is played.
    GameController* game = GameController::Instance();
    SessionController* session = game ? game->SessionController() : nullptr;
    // Without a session the panel still opens; with one, only a crossing it counted as a success
    // does.
    if (session && !session->LevelSuccess()) return;
    ChangePanel(ContentTypes::GameOverPanel);
}

void UIController::OnMainMenuPanelOpening() {
    if (!_resourcesSearched) _resources = Engine::Scene::FindObjectOfType<ResourceController>(true);
    // Set even when nothing was found, so a failed search is not repeated at each opening.
    _resourcesSearched = true;
    if (_resources) _resources->LoadNextDifficulty();
}

void UIController::ChangePanel(const char* contentType) {
    if (Tovane::Navigation::PanelManager* panels = Nav::Panel())
        panels->ChangePanel(contentType, PanelTransitionType::None);
}

} // namespace Game::Scripts
