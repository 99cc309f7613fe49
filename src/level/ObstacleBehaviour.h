#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/EventList.h"
#include "platform/ui/WorldText.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// An obstacle with hit points that collisions wear down. When they reach 0 it raises the
/// class-wide ObstacleDestroyed (which pays the player and stops the hazards driven by it) once per
/// enable; later collisions are ignored until the object is enabled again.
class ObstacleBehaviour : public Engine::Behaviour {
public:
    /// Every obstacle's counted hits and destructions, with the collider that hit it last.
    static inline Engine::Event<ObstacleBehaviour*, Engine::Collider*> ObstacleHit;
    static inline Engine::Event<ObstacleBehaviour*, Engine::Collider*> ObstacleDestroyed;

    virtual float HitPoints() const { return _hitPoints; }
    /// Stores the value; shows the hit-point text exactly while it is above 0 (the text is not rewritten).
    virtual void SetHitPoints(float value);
    /// Stores the reward weight, then sets HitPoints.
    virtual void Initialize(int hitPoints, float rewardFactor);

    Engine::WorldText* HitPointsText() const { return _hitPointsText.get(); }
    Engine::Collider* LastHitBy() const { return _lastHitBy.get(); }
    float RewardFactor() const { return _rewardFactor; }
    bool Destroyed() const { return _destroyed; }

    /// Writes the hit points into the text and clears the destroyed state.
    void OnEnable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V> void Fields(V& v) {
        v("_hitPoints", _hitPoints);
        v("_useDefaultBreakAction", _useDefaultBreakAction);
        v("_hitPointsText", _hitPointsText);
        v("_obstacleDestroyed", _obstacleDestroyed);
    }

protected:
    /// Sets the destroyed state, raises ObstacleDestroyed, then the object's own event list.
    void RaiseDestroyEvent();
    void RaiseHitEvent();
    void SetLastHitBy(Engine::Collider* collider) { _lastHitBy = collider; }
    /// Named after the concrete type, created on first use.
    const Tovane::Logging::TovLog& Log();
    /// The stored hit points with the text's visibility (the base setter's work).
    void StoreHitPoints(float value, float& into);

private:
    float _hitPoints = 0;
    bool _useDefaultBreakAction = false;
    Engine::Ref<Engine::WorldText> _hitPointsText;
    Engine::EventList<ObstacleBehaviour*> _obstacleDestroyed;
    Engine::Ref<Engine::Collider> _lastHitBy;
    bool _destroyed = false;
    bool _logCreated = false;
    Tovane::Logging::TovLog _tovLog;
    float _rewardFactor = 0;
};

} // namespace Game::Scripts
