#pragma once
#include <vector>

#include "level/ObstacleIslandInfo.h"
#include "platform/assets/DataAsset.h"

namespace Game::Scripts {

struct DifficultyIslands {
    int Difficulty = 1;
    std::vector<Engine::Ref<ObstacleIslandInfo>> Islands;

    template <class V> void Fields(V& v) {
        v("Difficulty", Difficulty);
        v("Islands", Islands);
    }
};

/// The island catalogue by difficulty.
class IslandsCollection : public Engine::DataAsset {
public:
    /// The islands of the first entry with this difficulty, or null.
    const std::vector<Engine::Ref<ObstacleIslandInfo>>* Islands(int difficulty) const;

    template <class V> void Fields(V& v) { v("_difficultyMaps", _difficultyMaps); }

private:
    std::vector<DifficultyIslands> _difficultyMaps;
};

} // namespace Game::Scripts
