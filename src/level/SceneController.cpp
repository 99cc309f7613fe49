/*
 * Starts a level build from the stored player level and moves the player once the old level is
 * cleaned up. The first build comes from Initialize, later ones from each change to Idle, and all
 * go through SpawnLevel. Initialize and Dispose belong together, because the events hold a pointer
 * to this object.
 */
#include "level/SceneController.h"

#include "core/data/PlayerData.h"
#include "level/GameController.h"

namespace Game::Scripts {

void SceneController::Initialize(LevelGenerationController* levelGenerator, SceneInfo* sceneInfo) {
    _levelGenerator = levelGenerator;
    _sceneInfo = sceneInfo;
    GameStateEvents::GameStateChanged.Add(this, &SceneController::OnGameStateChanged);
    ResetScene();
}

void SceneController::Dispose() {
    GameStateEvents::GameStateChanged.Remove(this, &SceneController::OnGameStateChanged);
    if (_levelGenerator) _levelGenerator->LevelCleanedUp.Remove(this, &SceneController::OnLevelCleanedUp);
}

void SceneController::OnGameStateChanged(GameState, GameState to) {
    if (to == GameState::Idle) ResetScene();
}

void SceneController::ResetScene() {
    // The difficulty curves count levels from 0: player level 1 builds level 0.
    SpawnLevel(PlayerData::Instance().PlayerLevel() - 1);
}

void SceneController::SpawnLevel(int level) {
    if (!_levelGenerator || !_sceneInfo) {
        Log.Error("SpawnLevel: no level generator or scene description.");
        return;
    }
    // Once per build, however many builds were asked for before the clean-up ran.
    _levelGenerator->LevelCleanedUp.Remove(this, &SceneController::OnLevelCleanedUp);
    _levelGenerator->LevelCleanedUp.Add(this, &SceneController::OnLevelCleanedUp);
    const float modifier = PlayerData::Instance().HitPointModifier();
    LevelDifficultyParams params;
    params.DamageExpectancy = _sceneInfo->EvaluateDifficulty(static_cast<float>(level), modifier);
    params.HitPointsFactor = _sceneInfo->EvaluateBaseHitPoints(static_cast<float>(level), modifier);
    // The handler is subscribed before this call, so a clean-up raised from inside Seed still
    // reaches it.
    _levelGenerator->Seed(level, *_sceneInfo, params);
}

void SceneController::OnLevelCleanedUp() {
    GameController* game = GameController::Instance();
    if (game && game->Player()) game->Player()->transform()->SetPosition(_sceneInfo->PlayerSpawnPosition());
    // Removes itself so that the player is moved once per build and not by a clean-up that
    // SpawnLevel did not ask for.
    _levelGenerator->LevelCleanedUp.Remove(this, &SceneController::OnLevelCleanedUp);
}

} // namespace Game::Scripts
