#pragma once
#include "platform/core/Event.h"

namespace Game::Scripts {

enum class GameState {
    Idle = 0,
    Playing = 1,
    Prompting = 2,
};

/// The session's class-wide state announcements, kept here so that the level's parts below the
/// session can follow the state. The session controller raises them on every state change.
struct GameStateEvents {
    /// (from, to), at the start of a change, before the state changes.
    static inline Engine::Event<GameState, GameState> BeforeGameStateChanged;
    /// (from, to), at the end of a change.
    static inline Engine::Event<GameState, GameState> GameStateChanged;
    /// The session's current state.
    static inline GameState Current = GameState::Idle;
};

} // namespace Game::Scripts
