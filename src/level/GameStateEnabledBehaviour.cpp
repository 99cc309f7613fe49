/*
 * Ties a component's enabled flag to the game state. Start disables it, then either schedules the
 * enabling, when the game is already playing, or subscribes to state changes.
 */
#include "level/GameStateEnabledBehaviour.h"

#include "runtime/coroutines/CoroutineController.h"

namespace Game::Scripts {

void GameStateEnabledBehaviour::Start() {
    SetEnabled(false);
    if (GameStateEvents::Current == GameState::Playing) {
        Engine::Ref<GameStateEnabledBehaviour> self = this;
        Tovane::Coroutines::CoroutineController::DoAfterFixedUpdate([self] {
            // The component may be destroyed before the callback runs.
            if (self) self->SetEnabled(true);
        });
    } else {
        BeginListeningToGameState();
    }
    _initialized = true;
}

void GameStateEnabledBehaviour::OnDestroy() {
    StopListeningToGameState();
}

void GameStateEnabledBehaviour::BeginListeningToGameState() {
    // Keeps a repeated call from subscribing the handler twice.
    if (_listening) return;
    GameStateEvents::GameStateChanged.Add(this, &GameStateEnabledBehaviour::OnGameStateChanged);
    _listening = true;
}

void GameStateEnabledBehaviour::StopListeningToGameState() {
    GameStateEvents::GameStateChanged.Remove(this, &GameStateEnabledBehaviour::OnGameStateChanged);
    _listening = false;
}

void GameStateEnabledBehaviour::OnGameStateChanged(GameState, GameState to) {
    // States other than Playing and Idle leave the flag as it is.
    if (to == GameState::Playing) SetEnabled(true);
    if (to == GameState::Idle) SetEnabled(false);
}

} // namespace Game::Scripts
