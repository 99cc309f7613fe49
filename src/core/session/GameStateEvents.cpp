/*
 * Returns the process-wide game state to Idle after each engine, silently: both events lose their
 * listeners first.
 */
#include "core/session/GameStateEvents.h"

#include "platform/core/EngineSystem.h"

namespace Game::Scripts {
namespace {

const Engine::ResetAfterEachEngine resetGameState([] {
    GameStateEvents::BeforeGameStateChanged.Clear();
    GameStateEvents::GameStateChanged.Clear();
    GameStateEvents::Current = GameState::Idle;
});

} // namespace
} // namespace Game::Scripts
