/*
 * Finds the islands for a difficulty by linear search; the returned pointer aims into the asset's
 * own list.
 */
#include "level/IslandsCollection.h"

TOV_DATA_ASSET(Game::Scripts::IslandsCollection);

namespace Game::Scripts {

const std::vector<Engine::Ref<ObstacleIslandInfo>>* IslandsCollection::Islands(int difficulty) const {
    for (const DifficultyIslands& map : _difficultyMaps)
        if (map.Difficulty == difficulty) return &map.Islands;
    return nullptr;
}

} // namespace Game::Scripts
