/*
 * Throws a block so that it meets the approaching ball. OnTriggered works out when the two meet
 * and starts Throw, which moves the block step by step while a tween turns it; the end of that
 * turn also ends the flight. Disabling the component stops the routine under RoutineKey, and the
 * destruction of the block's own obstacle disables the component.
 */
#include "level/ThrownBlockBehaviour.h"

#include <memory>

#include "core/data/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Game::Scripts::ThrownBlockBehaviour);
TOV_METHOD(Game::Scripts::ThrownBlockBehaviour, OnTriggered);

namespace Game::Scripts {

using Tovane::Coroutines::CoroutineController;

std::string ThrownBlockBehaviour::RoutineKey() const {
    return "ThrownBlock" + std::to_string(GetInstanceID());
}

void ThrownBlockBehaviour::OnTriggered() {
    if (!_blockTransform || !_triggerTransform || _blockMovement.length() == 0) return;
    _horizontalDistance = _blockTransform->position().z - _triggerTransform->position().z;
    // With a gap of 20, a last key at 0.4 and a player speed of 6, the block covers 8 and the ball
    // 12, so they meet after 2 seconds and the block flies at 4 per second. The last key has to
    // lie below 1 to leave the ball a distance to cover.
    const float share = _blockMovement.keys().back().time;
    _intersectionDistanceZ = _horizontalDistance * share;
    _intersectionTime =
        (_horizontalDistance - _intersectionDistanceZ) / PlayerData::Instance().PlayerMovementSpeed();
    _horizontalSpeed = _intersectionDistanceZ / _intersectionTime;
    CoroutineController::StartCoroutine(Throw(), RoutineKey());
}

Engine::Routine ThrownBlockBehaviour::Throw() {
    Engine::Ref<ThrownBlockBehaviour> self = this;
    Engine::Ref<Engine::Transform> block = _blockTransform;
    const float baseHeight = block->position().y;
    const float share = _blockMovement.keys().back().time;
    // Shared, because the tween's callback can outlive this coroutine's frame when the routine is
    // stopped first.
    auto turned = std::make_shared<bool>(false);
    _verticalMovementTweener =
        Engine::Tweens::RotateAdd(block.get(), {_endXRotation, 0, 0}, _intersectionTime)
            .SetEase(_rotationEase)
            .OnComplete([turned] { *turned = true; });
    float timer = 0;
    while (!*turned && self && block) {
        glm::vec3 p = block->position();
        // Scaling by the share makes the curve reach its last key just as the flight time runs
        // out. The height is added to the starting height, not to the previous step's.
        const float height =
            self->_blockMovement.Evaluate(timer / self->_intersectionTime * share) * self->_curveMaxY;
        block->SetPosition(
            {p.x, baseHeight + height, p.z - self->_horizontalSpeed * Engine::Time::fixedDeltaTime});
        timer += Engine::Time::fixedDeltaTime;
        co_yield nullptr;
    }
}

void ThrownBlockBehaviour::OnEnable() {
    ObstacleBehaviour::ObstacleDestroyed.Add(this, &ThrownBlockBehaviour::OnObstacleDestroyed);
}

void ThrownBlockBehaviour::OnDisable() {
    if (CoroutineController::IsCoroutineRunning(RoutineKey()))
        CoroutineController::StopCoroutine(RoutineKey());
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &ThrownBlockBehaviour::OnObstacleDestroyed);
}

void ThrownBlockBehaviour::OnDestroy() {
    GameStateEnabledBehaviour::OnDestroy();
    _verticalMovementTweener.Kill();
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &ThrownBlockBehaviour::OnObstacleDestroyed);
}

void ThrownBlockBehaviour::OnObstacleDestroyed(ObstacleBehaviour* obstacle, Engine::Collider*) {
    if (obstacle && obstacle->transform() == _blockTransform.get()) SetEnabled(false);
}

} // namespace Game::Scripts
