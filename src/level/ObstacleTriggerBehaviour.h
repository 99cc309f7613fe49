#pragma once
#include "level/TriggerVolumeBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/curves/AnimationCurve.h"

namespace Game::Scripts {

/// A one-shot trigger placed a random lead time ahead of an obstacle (never at or behind the front
/// of the ball), so that the hazard it starts goes off a little before the ball arrives. Fires its
/// trigger volume once per enable.
class ObstacleTriggerBehaviour : public Engine::Behaviour {
public:
    /// Replaces the lead-time multiplier (1 until then).
    void SetGameDifficultyCoef(float coef) { _gameDifficultyCoef = coef; }
    /// The lead distance: base time × curve(random time in the curve) × coefficient × default speed.
    float GetOffsetZ() const;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    template <class V> void Fields(V& v) {
        v("_obstacleObject", _obstacleObject);
        v("_triggerObject", _triggerObject);
        v("_baseTriggerTime", _baseTriggerTime);
        v("_baseTriggerTimeManupulator", _baseTriggerTimeManupulator);
    }

private:
    void PlaceTrigger();

    Engine::Ref<Engine::Transform> _obstacleObject;
    Engine::Ref<Engine::Transform> _triggerObject;
    float _baseTriggerTime = 1;
    Engine::AnimationCurve _baseTriggerTimeManupulator;
    Engine::Ref<TriggerVolumeBehaviour> _triggerVolumeBehaviour;
    float _gameDifficultyCoef = 1;
};

} // namespace Game::Scripts
