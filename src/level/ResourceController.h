#pragma once
#include "level/AutoLoader.h"
#include "level/GameDifficulty.h"
#include "level/IslandsCollection.h"
#include "platform/core/Behaviour.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// Loads the island templates the player's level can use when it is created (all difficulties up
/// to the cap, at once), and the next difficulty ahead of time. Kept across scene loads.
class ResourceController : public Engine::Behaviour {
public:
    /// The difficulty cap of the stored player level at creation.
    int DifficultyCap() const { return _difficultyCap; }
    /// Loads the islands of the difficulty after the last loaded one, over frames; a difficulty
    /// without islands loads nothing (the counter still advances).
    void LoadNextDifficulty();
    /// Lets the scene load go on to activation.
    void OnSceneReadyCallback(SceneLoadingOperationInfo info);

    void Awake() override;

    template <class V> void Fields(V& v) {
        v("_islandsCollection", _islandsCollection);
        v("_gameDifficultyData", _gameDifficultyData);
    }

    Tovane::Logging::TovLog Log{"ResourceController", Tovane::Logging::DebugLevels::Error};

private:
    static std::vector<IAssetContainer*>
    Containers(const std::vector<Engine::Ref<ObstacleIslandInfo>>& islands);

    Engine::Ref<IslandsCollection> _islandsCollection;
    Engine::Ref<GameDifficulty> _gameDifficultyData;
    int _lastLoadedDifficulty = 0;
    int _difficultyCap = 1;
};

} // namespace Game::Scripts
