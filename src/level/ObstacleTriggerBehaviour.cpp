/*
 * Switches a trigger volume on at each enable and moves its object to a random distance before an
 * obstacle on z, in line with the player's x and y. Awake finds the volume that OnEnable switches
 * on and OnTriggerEnter switches off. Placement and switch-off are both deferred through
 * DoAfterFixedUpdate.
 */
#include "level/ObstacleTriggerBehaviour.h"

#include "core/data/GameConfig.h"
#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Game::Scripts::ObstacleTriggerBehaviour);

namespace Game::Scripts {

using Tovane::Coroutines::CoroutineController;

void ObstacleTriggerBehaviour::Awake() {
    _triggerVolumeBehaviour = gameObject()->GetComponent<TriggerVolumeBehaviour>();
}

float ObstacleTriggerBehaviour::GetOffsetZ() const {
    const auto& keys = _baseTriggerTimeManupulator.keys();
    // Draws a time from 0 to the last key, so the curve's shape sets how likely each multiplier
    // is; without keys the time is 0.
    const float t = Engine::Random::Range(0.0f, keys.empty() ? 0.0f : keys.back().time);
    // Base time 2, curve value 0.5 and coefficient 1 give a lead time of 1; at speed 10 that is 10
    // units.
    const float leadTime = _baseTriggerTime * _baseTriggerTimeManupulator.Evaluate(t) * _gameDifficultyCoef;
    return leadTime * GameConfig::Instance().DefaultMovementSpeed;
}

void ObstacleTriggerBehaviour::OnEnable() {
    if (_triggerVolumeBehaviour) _triggerVolumeBehaviour->SetEnabled(true);
    // The callback runs later and may outlive the component, so it holds a reference it can test.
    Engine::Ref<ObstacleTriggerBehaviour> self = this;
    CoroutineController::DoAfterFixedUpdate([self] {
        if (self) self->PlaceTrigger();
    });
}

void ObstacleTriggerBehaviour::PlaceTrigger() {
    GameController* game = GameController::Instance();
    Engine::Collider* player = game && game->Player() ? game->Player()->PlayerCollider() : nullptr;
    if (!_obstacleObject || !_triggerObject || !player) return;
    float z = _obstacleObject->position().z - GetOffsetZ();
    const float front = player->bounds().max().z;
    // A lead longer than the gap would put the trigger on or behind the player: with front 12 and
    // z 9 it goes to 13.
    if (z <= front) z = front + 1;
    const glm::vec3 at = player->transform()->position();
    _triggerObject->SetPosition({at.x, at.y, z});
}

void ObstacleTriggerBehaviour::OnTriggerEnter(Engine::Collider*) {
    Engine::Ref<TriggerVolumeBehaviour> volume = _triggerVolumeBehaviour;
    CoroutineController::DoAfterFixedUpdate([volume] {
        if (volume) volume->SetEnabled(false);
    });
}

} // namespace Game::Scripts
