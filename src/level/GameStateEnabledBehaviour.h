#pragma once
#include "core/session/GameStateEvents.h"
#include "platform/core/Behaviour.h"

namespace Game::Scripts {

/// A behaviour that runs only while a run is played: enabled when the game state becomes Playing,
/// disabled when it becomes Idle. On its first run it disables itself and then follows the state
/// (or, when a run is already being played, comes back on after the next physics step).
class GameStateEnabledBehaviour : public Engine::Behaviour {
public:
    void BeginListeningToGameState();
    void StopListeningToGameState();

    void Start() override;
    void OnDestroy() override;

protected:
    /// Set once the first run is done; the enable handlers move things only from then on.
    bool _initialized = false;

private:
    void OnGameStateChanged(GameState from, GameState to);

    bool _listening = false;
};

} // namespace Game::Scripts
