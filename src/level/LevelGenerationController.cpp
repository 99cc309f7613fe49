/*
 * Builds a level as a coroutine: clears the previous islands, draws from the level seed, places
 * pooled islands one after another along +z and moves the end volume behind them. Seed starts
 * Build under one routine key, stopping a build still running there. endPosition carries the
 * layout from island to island, and params gathers the totals handed to the events. Since the
 * controller can vanish while Build is suspended, self is tested after each yield.
 */
#include "level/LevelGenerationController.h"

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/stats/RangedStats.h"
#include "level/GameController.h"
#include "level/VectorText.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/pool/TovObjectPoolManager.h"

TOV_COMPONENT(Game::Scripts::LevelGenerationController);

namespace Game::Scripts {
namespace {

using Tovane::Coroutines::CoroutineController;
using Tovane::Pooling::TovObjectPoolManager;

// Also serves as a mask: multiplying a size by it, component by component, keeps just the z
// extent.
constexpr glm::vec3 kForward{0, 0, 1};
constexpr const char* kSeedTag = "SeedNewLevel";

std::string Number(float value) {
    return Tovane::Plugins::TovStats::Models::FloatText(value);
}

} // namespace

void LevelGenerationController::Initialize() {
    // Forgets the list without recycling the objects, unlike Cleanup.
    GeneratedIslands.clear();
}

void LevelGenerationController::Seed(int, const SceneInfo& sceneInfo,
                                     LevelDifficultyParams difficultyParams) {
    // Cleared for each build, as Build uses it to tell whether an island at the difficulty cap has
    // been placed yet.
    _atLeastOneIslandIsMaxLevel = false;
    if (GameController* game = GameController::Instance()) {
        game->LevelGenerationSeed().Reset();
        game->RandomSeed().Reset();
    }
    // An abandoned build has to stop first, or it would go on adding its islands to
    // GeneratedIslands beside the new one. Those it had already placed are still in that list,
    // where the new build's Cleanup finds them.
    if (CoroutineController::IsCoroutineRunning(RoutineKey)) CoroutineController::StopCoroutine(RoutineKey);
    CoroutineController::StartCoroutine(Build(this, IsleCount, sceneInfo, difficultyParams), RoutineKey);
}

int LevelGenerationController::RemainingIslandCount() const {
    int count = 0;
    for (const auto& island : GeneratedIslands)
        if (island && island->gameObject()->activeInHierarchy()) ++count;
    return count;
}

void LevelGenerationController::Cleanup() {
    // Islands that are already inactive are just dropped from the list; only active ones go
    // through Recycle.
    for (const auto& island : GeneratedIslands)
        if (island && island->gameObject()->activeInHierarchy())
            TovObjectPoolManager::Recycle(island->gameObject());
    GeneratedIslands.clear();
}

// Gathers the eligible entries in list order and picks one by index, so reordering
// ObstacleIslandMetaList changes which island a given draw selects. When nothing is eligible it
// returns before drawing, and the seed does not advance. The caller's condition is run for entries
// that have an island and pass the cap.
ObstacleIslandInfo*
LevelGenerationController::GetSeededIsland(float, int distributorIndex, int difficultyCap,
                                           LevelDifficultyParams,
                                           const std::function<bool(const ObstacleIslandInfo&)>& condition) {
    Log.Debug("Using difficulty distribution curve " + std::to_string(distributorIndex));
    Log.Debug("Selected base difficulty " + std::to_string(difficultyCap));
    std::vector<ObstacleIslandInfo*> candidates;
    for (const auto& info : ObstacleIslandMetaList)
        if (info && info->Island() && info->DifficultyLevel <= difficultyCap && condition(*info))
            candidates.push_back(info.get());
    if (candidates.empty()) {
        Log.Error("No loaded island at or below difficulty " + std::to_string(difficultyCap) +
                  " to choose from.");
        return nullptr;
    }
    int pick = GameController::Instance()->LevelGenerationSeed().Next(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(pick)];
}

// Static, with a Ref in place of this, so that a resumed build can see that the controller is
// gone. The scene info and difficulty are taken by value because the caller's objects may no
// longer exist after the first suspension.
Engine::Routine LevelGenerationController::Build(Engine::Ref<LevelGenerationController> self, int isleCount,
                                                 SceneInfo sceneInfo,
                                                 LevelDifficultyParams difficultyParams) {
    // Step 0: clean-up.
    glm::vec3 endPosition = (self->InitialPosition ? self->InitialPosition->position() : glm::vec3(0.0f)) +
                            kForward * sceneInfo.IntroDistance;
    self->Log.Debug("Turn off active obstacles isles", kSeedTag);
    // Listeners of this event still find the old islands in place; those of LevelCleanedUp run
    // after the recycling.
    self->PreLevelCleanup.Raise();
    LevelGenerationParams params;
    // The cap is read once here, so a player level gained during the build does not change it.
    params.DifficultyCap = sceneInfo.GetMaxDifficulty(PlayerData::Instance().PlayerLevel());
    self->Cleanup();
    self->LevelCleanedUp.Raise();
    co_yield Engine::WaitForFixedUpdate{};
    if (!self) co_return;

    // Step 1: the base gap and the build's two curves.
    const float speed = PlayerData::Instance().PlayerMovementSpeed();
    // The base gap is the way covered in the reaction and compensation times: at speed 10 and 1.5
    // seconds in total, 15 units.
    const glm::vec3 distance = kForward * speed * (GameConfig::ReactionTime + GameConfig::CompensationTime);
    self->Log.Debug("Calculated base distance between isles: " + VectorText(distance) + " [" + Number(speed) +
                        " * (" + Number(GameConfig::ReactionTime) + " + " +
                        Number(GameConfig::CompensationTime) + ")]",
                    kSeedTag);
    RandomSeed& seed = GameController::Instance()->LevelGenerationSeed();
    // This index is only logged later, but its draw moves the seed on; leaving it out would shift
    // the draws that follow.
    const int levelCurveIndex =
        seed.Next(0, static_cast<int>(self->LevelDifficultyDistributionCurves.size()));
    const int distanceCurveIndex =
        seed.Next(0, static_cast<int>(self->IslandDistanceDistributionCurves.size()));
    // Points into the controller's own list, which must therefore not be resized while a build is
    // running. Without curves the factor stays at 1.
    const Engine::AnimationCurve* distanceCurve =
        self->IslandDistanceDistributionCurves.empty()
            ? nullptr
            : &self->IslandDistanceDistributionCurves[static_cast<std::size_t>(distanceCurveIndex)];

    const ObstacleIslandInfo* previous = nullptr;
    for (int i = 0; i < isleCount; ++i) {
        self->Log.Debug("i " + std::to_string(i));
        // With 8 islands this runs from 0 to 0.875 and does not reach 1.
        const float percentage = static_cast<float>(i) / static_cast<float>(isleCount);
        const bool last = i == isleCount - 1;
        auto condition = [&](const ObstacleIslandInfo& candidate) {
            // Turns a candidate down only for the last place, while no island at the cap has been
            // placed, and only if it repeats the previous island below the cap. A different island
            // below the cap still passes.
            return !(previous && &candidate == previous && !self->_atLeastOneIslandIsMaxLevel && last &&
                     candidate.DifficultyLevel != params.DifficultyCap);
        };
        ObstacleIslandInfo* info = self->GetSeededIsland(percentage, levelCurveIndex, params.DifficultyCap,
                                                         difficultyParams, condition);
        if (!info) break; // nothing to place: the level ends here
        previous = info;
        if (!self->_atLeastOneIslandIsMaxLevel && info->DifficultyLevel == params.DifficultyCap)
            self->_atLeastOneIslandIsMaxLevel = true;
        const float distanceFactor = distanceCurve ? distanceCurve->Evaluate(percentage) : 1.0f;
        self->Log.Debug("Selected island with difficulty " + std::to_string(info->DifficultyLevel) +
                        " with " + Number(distanceFactor) + " distance factor");
        endPosition += distance * distanceFactor;

        ObstacleIslandBehaviour* islandTemplate = info->Island();
        Engine::BoxCollider* volume = islandTemplate->Volume();
        // An island without a volume counts as having no length.
        const glm::vec3 islandBounds = (volume ? volume->size() : glm::vec3(0.0f)) * kForward;
        ++params.SpawnedIslandCount;
        if (i == 0 && islandTemplate->FirstObstacleIsLaser())
            endPosition.z += self->FirstLevelIsLaserDistance;
        // Half the length leads from the near edge to the island's position, and the other half is
        // added after activation. From 0, a gap of 15 and a length of 20 put the near edge at 15,
        // the island at 25 and the far edge at 35.
        const glm::vec3 halfBounds = islandBounds / 2.0f;
        endPosition += halfBounds;
        // Taken out at its place: an island parked active wakes as it leaves the pool, and what its
        // parts note on enable (a roller's last position) must not see a jump from the pool's spot.
        auto* island = TovObjectPoolManager::Spawn(islandTemplate, self->transform(),
                                                   self->transform()->InverseTransformPoint(endPosition));
        // The gap's factor also scales the hit points, so an island behind a wider gap is tougher.
        // This comes before SetActive because obstacles write their hit points into their texts on
        // enable.
        island->Initialize(distanceFactor * difficultyParams.HitPointsFactor);
        // The island may be destroyed during the wait, which the raw pointer could not show.
        Engine::Ref<ObstacleIslandBehaviour> placed = island;
        co_yield Engine::WaitForEndOfFrame{};
        if (!self) co_return;
        if (!placed) continue; // destroyed meanwhile: nothing to activate or count

        // At this point the spawned count includes this island, but TotalFactor does not yet.
        self->IslandSpawned.Raise(params);
        placed->gameObject()->SetActive(true);
        self->GeneratedIslands.push_back(placed);
        endPosition += halfBounds;
        self->Log.Debug("Offset end position by island bounds: " + VectorText(halfBounds) +
                        " (endposition: " + VectorText(endPosition) + ")");
        co_yield nullptr;
        if (!self) co_return;
        if (placed) params.TotalFactor += placed->GetSumOfRewardFactor();
    }

    // endPosition is now the far edge of the last island, so the volume follows it without a
    // further gap. If no island was chosen, it stands IntroDistance from the start.
    if (TriggerVolumeBehaviour* end = sceneInfo.LevelEndVolume()) {
        end->transform()->SetPosition(endPosition);
        self->Log.Debug("Level end volume placed at " + VectorText(endPosition) +
                        " (distance : " + VectorText(distance) +
                        ", transform position : " + VectorText(end->transform()->position()) + ")");
    }
    co_yield Engine::WaitForFixedUpdate{};
    if (!self) co_return;
    self->LevelGenerated.Raise(params);
}

} // namespace Game::Scripts
