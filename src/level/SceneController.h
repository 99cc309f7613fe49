#pragma once
#include "core/session/GameStateEvents.h"
#include "level/LevelGenerationController.h"
#include "level/SceneInfo.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// Decides when a level is built (at initialization and whenever the session returns to Idle) and
/// with which difficulty, and puts the player back on the spawn point once the old level is gone.
class SceneController {
public:
    /// Subscribes to the game state and builds the level of the stored player level.
    void Initialize(LevelGenerationController* levelGenerator, SceneInfo* sceneInfo);
    void Dispose();
    /// SpawnLevel(stored PlayerLevel - 1).
    void ResetScene();
    void SpawnLevel(int level);

    void OnGameStateChanged(GameState from, GameState to);
    void OnLevelCleanedUp();

    Tovane::Logging::TovLog Log{"SceneController", Tovane::Logging::DebugLevels::Debug};

private:
    Engine::Ref<LevelGenerationController> _levelGenerator;
    SceneInfo* _sceneInfo = nullptr;
};

} // namespace Game::Scripts
