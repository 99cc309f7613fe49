/*
 * Fires pooled bullets one at a time: Fire spawns a bullet at the muzzle, Launch gives it its
 * velocity, and the Cooldown coroutine holds _canFire down until the next shot is due. Enabling
 * and disabling the component write the same flag.
 */
#include "player/ShooterBehaviour.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/data/PlayerData.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflect.h"
#include "runtime/pool/TovObjectPoolManager.h"

TOV_COMPONENT(Game::Scripts::ShooterBehaviour);

namespace Game::Scripts {

using Tovane::Pooling::TovObjectPoolManager;

void ShooterBehaviour::Awake() {
    if (_bullet) TovObjectPoolManager::CreatePool(_bullet.get(), BulletPoolSize);
}

void ShooterBehaviour::OnEnable() {
    _canFire = true;
}

void ShooterBehaviour::OnDisable() {
    _canFire = false;
}

void ShooterBehaviour::Fire(glm::vec3 target, float fireRate) {
    // The negated comparison also turns away NaN, and a rate of 0 never reaches the division in
    // Cooldown.
    if (!_canFire || !_bullet || !_muzzle || !(fireRate > 0)) return;
    Engine::GameObject* bullet = TovObjectPoolManager::Spawn(_bullet.get(), _muzzle->position());
    if (auto* body = bullet ? bullet->GetComponent<Engine::Rigidbody>() : nullptr) Launch(*body, target);
    StartCoroutine(Cooldown(fireRate));
}

Engine::Routine ShooterBehaviour::Cooldown(float fireRate) {
    _canFire = false;
    co_yield Engine::WaitForSeconds{1.0f / fireRate};
    // The component may have been disabled during the wait, so the flag is not simply set to true.
    _canFire = isActiveAndEnabled();
}

void ShooterBehaviour::Launch(Engine::Rigidbody& rigidBody, glm::vec3 target) {
    const float distance = glm::distance(_muzzle->position(), target);
    _muzzle->LookAt(target);
    const float theta = glm::radians(PlayerData::Instance().PlayerBulletArc());
    const float g = Engine::Physics::gravity().y;
    const float sin2Theta = std::sin(2.0f * theta);
    // An arc of 0 or 90 degrees (or no gravity) has no launch speed that reaches the target.
    const float speedSquared = sin2Theta > 0 ? -distance * g / sin2Theta : 0.0f;
    // Level-range formula, v² = d·g / sin 2θ: 9.81 units at 45 degrees under gravity -9.81 give a
    // speed of 9.81.
    const float speed = speedSquared > 0 ? std::sqrt(speedSquared) : 0.0f;
    const glm::vec3 local{0.0f, speed * std::sin(theta), speed * std::cos(theta)};
    // The w of 0 leaves the muzzle's position out; its rotation must already face the target.
    rigidBody.SetVelocity(glm::vec3(_muzzle->localToWorldMatrix() * glm::vec4(local, 0.0f)));
}

} // namespace Game::Scripts
