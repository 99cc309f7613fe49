/*
 * Starts an endless back-and-forth tween on the target when enabled after the first run, and kills
 * it when disabled. Positions are local or world ones depending on _useLocalCoordinates, for both
 * reading and moving. The class-wide destroyed event is narrowed down to the target's transform
 * and switches the component off.
 */
#include "level/MovingObjectBehaviour.h"

#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Game::Scripts::MovingObjectBehaviour);

namespace Game::Scripts {

void MovingObjectBehaviour::OnEnable() {
    // Subscribed before the early return, so that the removal in OnDisable has its counterpart
    // even when no tween starts.
    ObstacleBehaviour::ObstacleDestroyed.Add(this, &MovingObjectBehaviour::OnObstacleDestroyed);
    if (!_initialized || !_target) return;
    glm::vec3 p = _useLocalCoordinates ? transform()->localPosition() : transform()->position();
    // Starting half a movement early centres the sway: position x 4, no offset and movement x 6
    // give ends at 1 and 7.
    _transformInitialPosition = p + _originOffset - _movement / 2.0f;
    glm::vec3 end = _transformInitialPosition + _movement;
    if (_useLocalCoordinates) {
        transform()->SetLocalPosition(_transformInitialPosition);
        // _period is the time for one direction, so there and back takes twice as long.
        Engine::Tweens::MoveLocal(_target.get(), end, _period)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    } else {
        transform()->SetPosition(_transformInitialPosition);
        Engine::Tweens::Move(_target.get(), end, _period)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void MovingObjectBehaviour::OnDisable() {
    if (_target) Engine::Tweens::Kill(_target.get(), true);
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &MovingObjectBehaviour::OnObstacleDestroyed);
}

void MovingObjectBehaviour::OnDestroy() {
    GameStateEnabledBehaviour::OnDestroy();
    if (_target) Engine::Tweens::Kill(_target.get());
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &MovingObjectBehaviour::OnObstacleDestroyed);
}

void MovingObjectBehaviour::OnObstacleDestroyed(ObstacleBehaviour* obstacle, Engine::Collider*) {
    if (obstacle && obstacle->transform() == _target.get()) SetEnabled(false);
}

} // namespace Game::Scripts
