#pragma once
#include <functional>
#include <vector>

#include "level/GameDifficulty.h"
#include "level/ObstacleIslandInfo.h"
#include "level/SceneInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/curves/AnimationCurve.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// What one level build produced; shared by every event of that build.
struct LevelGenerationParams {
    /// The sum of the placed islands' reward factors.
    float TotalFactor = 0;
    int SpawnedIslandCount = 0;
    int DifficultyCap = 0;
};

/// Lays out a level: a row of pooled islands along +z from InitialPosition, chosen by seeded chance
/// among those the difficulty cap allows, spaced by the player's speed and a distance curve, one
/// island per frame, then the level end volume behind the last one.
class LevelGenerationController : public Engine::Behaviour {
public:
    static constexpr const char* RoutineKey = "LevelGeneratorRoutine";

    std::vector<Engine::Ref<ObstacleIslandInfo>> ObstacleIslandMetaList;
    /// One is picked per build; only the draw of its index matters.
    std::vector<Engine::AnimationCurve> LevelDifficultyDistributionCurves;
    /// One is picked per build: the gap factor before each island over the level's progress (0-1).
    std::vector<Engine::AnimationCurve> IslandDistanceDistributionCurves;
    int IsleCount = 8;
    Engine::Ref<Engine::Transform> InitialPosition;
    /// Extra gap before a first island whose first obstacle goes with one hit.
    float FirstLevelIsLaserDistance = 10;
    /// The islands of the current level, in placement order.
    std::vector<Engine::Ref<ObstacleIslandBehaviour>> GeneratedIslands;

    Engine::Event<> PreLevelCleanup;
    Engine::Event<> LevelCleanedUp;
    Engine::Event<const LevelGenerationParams&> IslandSpawned;
    Engine::Event<const LevelGenerationParams&> LevelGenerated;

    void Initialize();
    /// Builds a level over the next frames (level is not used); a running build is abandoned.
    void Seed(int level, const SceneInfo& sceneInfo, LevelDifficultyParams difficultyParams);
    /// Generated islands whose objects are active in the hierarchy.
    int RemainingIslandCount() const;
    /// The candidate number drawn from the level seed among the entries at or below the cap that
    /// pass condition; null (logged) when none does.
    ObstacleIslandInfo* GetSeededIsland(float percentage, int distributorIndex, int difficultyCap,
                                        LevelDifficultyParams difficultyParams,
                                        const std::function<bool(const ObstacleIslandInfo&)>& condition);

    template <class V> void Fields(V& v) {
        v("ObstacleIslandMetaList", ObstacleIslandMetaList);
        v("LevelDifficultyDistributionCurves", LevelDifficultyDistributionCurves);
        v("IslandDistanceDistributionCurves", IslandDistanceDistributionCurves);
        v("IsleCount", IsleCount);
        v("InitialPosition", InitialPosition);
        v("FirstLevelIsLaserDistance", FirstLevelIsLaserDistance);
    }

    Tovane::Logging::TovLog Log{"LevelGenerationController", Tovane::Logging::DebugLevels::Error};

private:
    static Engine::Routine Build(Engine::Ref<LevelGenerationController> self, int isleCount,
                                 SceneInfo sceneInfo, LevelDifficultyParams difficultyParams);
    /// Returns the active islands of the last build to their pools.
    void Cleanup();

    bool _atLeastOneIslandIsMaxLevel = false;
};

} // namespace Game::Scripts
