#pragma once
#include <glm/glm.hpp>

#include "level/GameDifficulty.h"
#include "level/TriggerVolumeBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace Game::Scripts {

/// The scene's description of a level: spawn points, the level end volume, the difficulty model and
/// the free distance before the first island.
struct SceneInfo {
    float IntroDistance = 35;

    GameDifficulty* DifficultyInfo() const { return _difficultyInfo.get(); }
    glm::vec3 PlayerSpawnPosition() const;
    glm::vec3 LevelSpawnAreaInitialPosition() const;
    /// The level end's trigger volume; its collider's bounds give the progress end point.
    TriggerVolumeBehaviour* LevelEndVolume() const { return _levelEndVolume.get(); }

    /// Forwarded to the difficulty model.
    int GetMaxDifficulty(int level) const;
    float EvaluateDifficulty(float t, float modifier) const;
    float EvaluateBaseHitPoints(float t, float modifier) const;

    template <class V> void Fields(V& v) {
        v("_difficultyInfo", _difficultyInfo);
        v("_playerSpawnPosition", _playerSpawnPosition);
        v("_levelSpawnAreaStartPosition", _levelSpawnAreaStartPosition);
        v("_levelEndVolume", _levelEndVolume);
        v("IntroDistance", IntroDistance);
    }

    Engine::Ref<GameDifficulty> _difficultyInfo;
    Engine::Ref<Engine::Transform> _playerSpawnPosition;
    Engine::Ref<Engine::Transform> _levelSpawnAreaStartPosition;
    Engine::Ref<TriggerVolumeBehaviour> _levelEndVolume;
};

} // namespace Game::Scripts
