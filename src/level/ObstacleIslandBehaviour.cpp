/*
 * Shares an island's hit points out among its obstacles by their Effect, and derives the reward
 * weights from the same values. The level build calls Initialize when it places an island and
 * later adds GetSumOfRewardFactor to the level's total. Redundant entries take a share of the hit
 * points but are left out of that sum. Trigger contacts are passed on as class-wide events.
 */
#include "level/ObstacleIslandBehaviour.h"

#include "core/data/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::ObstacleIslandBehaviour);

namespace Game::Scripts {
namespace {

const Engine::ResetAfterEachEngine resetEvents([] {
    ObstacleIslandBehaviour::IslandVolumeEnter.Clear();
    ObstacleIslandBehaviour::IslandVolumeLeave.Clear();
});

} // namespace

void ObstacleIslandBehaviour::Initialize(float factor) {
    // The total grows with the number of entries. One whose obstacle is gone still counts here and
    // in totalEffect, so its share is not spread over the others.
    const int total = Engine::Mathf::RoundToInt(static_cast<float>(_obstacles.size()) * factor);
    const float totalEffect = GetTotalEffect(true);
    for (const ObstacleDistributionEntry& entry : _obstacles) {
        ObstacleBehaviour* obstacle = entry.Obstacle.get();
        if (!obstacle) continue; // an entry whose obstacle was removed from the template
        const float reward = entry.Effect * static_cast<float>(_sumOfHitPoints);
        // A one-hit obstacle gets 1 hit point whatever the factor, and its computed share goes to
        // nobody else.
        if (entry.DestroyWithOneHit) {
            obstacle->Initialize(1, reward);
            continue;
        }
        // Three entries at factor 4 give a total of 12; effects 1, 1 and 4 then yield 2, 2 and 8.
        // Each share is rounded by itself, so they need not add up to the total.
        int hitPoints = Engine::Mathf::RoundToInt(static_cast<float>(total) * (entry.Effect / totalEffect));
        if (hitPoints <= 0) {
            Log.Error("Island: " + gameObject()->name() + " Obstacle: " + obstacle->gameObject()->name() +
                      " has " + std::to_string(hitPoints) +
                      " hitPoints at PlayerLevel: " + std::to_string(PlayerData::Instance().PlayerLevel()));
            // Starting at 0 would hide the hit-point text, so a share rounded down to nothing
            // becomes 1.
            hitPoints = 1;
        }
        obstacle->Initialize(hitPoints, reward);
    }
}

float ObstacleIslandBehaviour::GetSumOfRewardFactor() const {
    float sum = 0;
    for (const ObstacleDistributionEntry& entry : _obstacles)
        if (!entry.Redundant) sum += entry.Effect * static_cast<float>(_sumOfHitPoints);
    return sum;
}

float ObstacleIslandBehaviour::GetTotalEffect(bool countRedundant) const {
    float sum = 0;
    for (const ObstacleDistributionEntry& entry : _obstacles)
        if (countRedundant || !entry.Redundant) sum += entry.Effect;
    return sum;
}

int ObstacleIslandBehaviour::GetTotalGlassCount(bool countRedundant) const {
    int count = static_cast<int>(_obstacles.size());
    return countRedundant ? count : count - GetRedundantObstacleCount();
}

int ObstacleIslandBehaviour::GetRedundantObstacleCount() const {
    int count = 0;
    for (const ObstacleDistributionEntry& entry : _obstacles)
        if (entry.Redundant) ++count;
    return count;
}

// Goes by list order, not by position on the island.
bool ObstacleIslandBehaviour::FirstObstacleIsLaser() const {
    return !_obstacles.empty() && _obstacles.front().DestroyWithOneHit;
}

void ObstacleIslandBehaviour::OnTriggerEnter(Engine::Collider* other) {
    IslandVolumeEnter.Raise(this, other);
}

void ObstacleIslandBehaviour::OnTriggerExit(Engine::Collider* other) {
    IslandVolumeLeave.Raise(this, other);
}

} // namespace Game::Scripts
