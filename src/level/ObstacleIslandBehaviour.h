#pragma once
#include <cstdint>
#include <vector>

#include "level/ObstacleBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/physics/BoxCollider.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// One obstacle of an island with its weight: its share of the island's hit points and reward.
struct ObstacleDistributionEntry {
    Engine::Ref<ObstacleBehaviour> Obstacle;
    float Effect = 0;
    /// Always exactly 1 hit point (lasers).
    bool DestroyWithOneHit = false;
    /// Left out of the island's reward sum.
    bool Redundant = false;

    template <class V> void Fields(V& v) {
        v("Obstacle", Obstacle);
        v("Effect", Effect);
        v("DestroyWithOneHit", DestroyWithOneHit);
        v("Redundant", Redundant);
    }
};

/// The root of an island template: its obstacles, trigger volume and authored numbers. Level
/// generation hands it a hit-point budget per obstacle (Initialize), which it turns into whole hit
/// points and reward weights.
class ObstacleIslandBehaviour : public Engine::Behaviour {
public:
    /// Any collider entering or leaving the island's own trigger volume.
    static inline Engine::Event<ObstacleIslandBehaviour*, Engine::Collider*> IslandVolumeEnter;
    static inline Engine::Event<ObstacleIslandBehaviour*, Engine::Collider*> IslandVolumeLeave;

    /// Hands out RoundToInt(entries × factor) hit points by effect (ties to even); a one-hit entry
    /// gets 1, and a share that rounds to 0 or less is logged and becomes 1.
    void Initialize(float factor);
    /// Effect × SumOfHitPoints over the entries that are not redundant.
    float GetSumOfRewardFactor() const;
    float GetTotalEffect(bool countRedundant) const;
    int GetTotalGlassCount(bool countRedundant) const;
    int GetRedundantObstacleCount() const;
    /// The island has entries and its first is destroyed with one hit.
    bool FirstObstacleIsLaser() const;

    std::int32_t SumOfHitPoints() const { return _sumOfHitPoints; }
    std::int32_t Difficulty() const { return _difficulty; }
    Engine::BoxCollider* Volume() const { return _volume.get(); }
    const std::vector<ObstacleDistributionEntry>& Obstacles() const { return _obstacles; }

    /// The volume is a trigger collider on the island's own object, so these are its contacts.
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

    template <class V> void Fields(V& v) {
        v("_obstacles", _obstacles);
        v("_sumOfHitPoints", _sumOfHitPoints);
        v("_difficulty", _difficulty);
        v("_volume", _volume);
    }

    Tovane::Logging::TovLog Log{"ObstacleIslandBehaviour", Tovane::Logging::DebugLevels::Error};

private:
    std::vector<ObstacleDistributionEntry> _obstacles;
    std::int32_t _sumOfHitPoints = 1;
    std::int32_t _difficulty = 1;
    Engine::Ref<Engine::BoxCollider> _volume;
};

} // namespace Game::Scripts
