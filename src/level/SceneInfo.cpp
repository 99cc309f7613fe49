/*
 * Answers for the scene from its references: spawn points are read from their transforms at each
 * call, and difficulty figures come from the difficulty model. An unset spawn transform gives the
 * origin, while the difficulty calls need the model to be set.
 */
#include "level/SceneInfo.h"

namespace Game::Scripts {

glm::vec3 SceneInfo::PlayerSpawnPosition() const {
    return _playerSpawnPosition ? _playerSpawnPosition->position() : glm::vec3(0.0f);
}

glm::vec3 SceneInfo::LevelSpawnAreaInitialPosition() const {
    return _levelSpawnAreaStartPosition ? _levelSpawnAreaStartPosition->position() : glm::vec3(0.0f);
}

int SceneInfo::GetMaxDifficulty(int level) const {
    return _difficultyInfo->GetMaxDifficulty(level);
}

float SceneInfo::EvaluateDifficulty(float t, float modifier) const {
    return _difficultyInfo->EvaluateDifficulty(t, modifier);
}

float SceneInfo::EvaluateBaseHitPoints(float t, float modifier) const {
    return _difficultyInfo->EvaluateBaseHitPoints(t, modifier);
}

} // namespace Game::Scripts
