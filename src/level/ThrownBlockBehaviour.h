#pragma once
#include <string>

#include "level/GameStateEnabledBehaviour.h"
#include "level/ObstacleBehaviour.h"
#include "platform/core/Routine.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Game::Scripts {

/// A block hurled toward the ball when its trigger fires: it covers the share of the gap that the
/// height curve's last key gives, turning about its x axis, and meets the ball, which covers the
/// rest, at the same moment.
class ThrownBlockBehaviour : public GameStateEnabledBehaviour {
public:
    /// "ThrownBlock" and the instance id: each block flies on its own, so shooting one block does
    /// not stop another's throw, and two blocks can be in the air at once.
    std::string RoutineKey() const;

    /// Throws the block (bound to the trigger's enter event).
    void OnTriggered();

    float IntersectionTime() const { return _intersectionTime; }
    float HorizontalSpeed() const { return _horizontalSpeed; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("_blockTransform", _blockTransform);
        v("_triggerTransform", _triggerTransform);
        v("_blockMovement", _blockMovement);
        v("_curveMaxY", _curveMaxY);
        v("_endXRotation", _endXRotation);
        v("_rotationEase", _rotationEase);
    }

private:
    Engine::Routine Throw();
    void OnObstacleDestroyed(ObstacleBehaviour* obstacle, Engine::Collider* collider);

    Engine::Ref<Engine::Transform> _blockTransform;
    Engine::Ref<Engine::Transform> _triggerTransform;
    Engine::AnimationCurve _blockMovement;
    float _curveMaxY = 1;
    float _endXRotation = 0;
    Engine::Ease _rotationEase = Engine::Ease::Linear;
    float _horizontalDistance = 0;
    float _intersectionTime = 0;
    float _intersectionDistanceZ = 0;
    float _horizontalSpeed = 0;
    Engine::Tween _verticalMovementTweener;
};

} // namespace Game::Scripts
