/*
 * Turns session events into panel events: a state change or a passed level picks a panel name,
 * Open announces it, and the answers to a panel end in Close. Everything hinges on _active, which
 * holds one name at a time; an answer meant for a panel other than that one is ignored.
 */
#include "app/StandInPanels.h"

#include "core/session/ApplicationEvents.h"
#include "core/session/PresentationEvents.h"
#include "level/GameController.h"
#include "platform/core/Scene.h"
#include "player/InputController.h"

namespace App {
namespace {

using Game::Scripts::GameState;
using Game::Scripts::PresentationEvents;
using Game::Scripts::SessionController;
using Tovane::Session::ApplicationEvents;

// Looked up at each call instead of being stored; the result can be null, which both callers
// check.
Game::Scripts::InputController* Input() {
    return Engine::Scene::FindObjectOfType<Game::Scripts::InputController>(true);
}

} // namespace

void StandInPanels::Attach() {
    SessionController::GameStateChanged.Add(this, &StandInPanels::OnGameStateChanged);
    SessionController::LevelSucceeded.Add(this, &StandInPanels::OnLevelSucceeded);
    Game::Scripts::GameController* game = Game::Scripts::GameController::Instance();
    // An existing session controller means the game is set up already, so the handler is called
    // directly instead of waiting for the event.
    if (game && game->SessionController())
        OnApplicationInitialized(true);
    else
        ApplicationEvents::Initialized.Add(this, &StandInPanels::OnApplicationInitialized);
}

void StandInPanels::Detach() {
    SessionController::GameStateChanged.Remove(this, &StandInPanels::OnGameStateChanged);
    SessionController::LevelSucceeded.Remove(this, &StandInPanels::OnLevelSucceeded);
    ApplicationEvents::Initialized.Remove(this, &StandInPanels::OnApplicationInitialized);
    if (Game::Scripts::InputController* input = _attachedToInput ? Input() : nullptr)
        input->Drag().RemoveListener(this, &StandInPanels::OnSwipe);
    _attachedToInput = false;
}

// False keeps the subscription, so a later true can still open the menu.
void StandInPanels::OnApplicationInitialized(bool initialized) {
    if (!initialized) return;
    ApplicationEvents::Initialized.Remove(this, &StandInPanels::OnApplicationInitialized);
    if (Game::Scripts::InputController* input = Input()) {
        input->Drag().AddListener(this, &StandInPanels::OnSwipe);
        _attachedToInput = true;
    }
    Open(MainMenuPanel);
}

// The name changes between the two events: PanelOpening listeners still see the former panel as
// active, PanelOpened listeners see the new one. Replacing a panel this way raises no PanelClosed.
void StandInPanels::Open(const std::string& contentType) {
    PresentationEvents::PanelOpening.Raise(contentType);
    _active = contentType;
    // Menus sit on a blurred backdrop; the blur is ready before the panel has opened.
    if (contentType == MainMenuPanel) PresentationEvents::PrepareBlurCompleted.Raise();
    PresentationEvents::PanelOpened.Raise(contentType);
}

void StandInPanels::Close() {
    // Copied and cleared before the event, so a listener that opens another panel from it does not
    // have its choice wiped.
    const std::string closed = _active;
    _active.clear();
    PresentationEvents::PanelClosed.Raise(closed);
}

void StandInPanels::OnSwipe(glm::vec3) {
    if (_active == MainMenuPanel) Close();
}

void StandInPanels::OnGameStateChanged(GameState, GameState to) {
    Game::Scripts::GameController* game = Game::Scripts::GameController::Instance();
    SessionController* session = game ? game->SessionController() : nullptr;
    if (to == GameState::Playing)
        Open(GameHudPanel);
    else if (to == GameState::Prompting)
        Open(session && session->CanContinue() ? ContinuePanel : GameOverPanel);
    else
        Open(MainMenuPanel);
}

void StandInPanels::OnLevelSucceeded() {
    Open(GameOverPanel);
}

// A refusal leads to the game-over panel; a yes opens nothing here, as the next panel comes with a
// state change.
void StandInPanels::AnswerContinue(bool shouldContinue) {
    if (_active != ContinuePanel) return;
    Close();
    PresentationEvents::ContinuePanelClosed.Raise(shouldContinue);
    if (!shouldContinue) Open(GameOverPanel);
}

void StandInPanels::CloseGameOver() {
    if (_active == GameOverPanel) Close();
}

} // namespace App
