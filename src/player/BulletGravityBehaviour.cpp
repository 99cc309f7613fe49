/*
 * Replaces the body's built-in gravity with a scaled pull applied at every physics step.
 */
#include "player/BulletGravityBehaviour.h"

#include "core/data/GameConfig.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::BulletGravityBehaviour);

namespace Game::Scripts {

void BulletGravityBehaviour::Awake() {
    _gravity = Engine::Physics::gravity() * _gravityScale;
}

void BulletGravityBehaviour::OnEnable() {
    if (!_rigidbody) return;
    _rigidbody->SetUseGravity(false);
    // Takes the place of the value from Awake, and reads the world gravity afresh at each enable.
    _gravity = Engine::Physics::gravity() * GameConfig::BulletGravityScale;
}

void BulletGravityBehaviour::OnDisable() {
    // Keeps this flight's speed from carrying over to the next.
    if (_rigidbody) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

void BulletGravityBehaviour::FixedUpdate() {
    // Acceleration mode ignores mass, as gravity does.
    if (_rigidbody) _rigidbody->AddForce(_gravity, Engine::ForceMode::Acceleration);
}

} // namespace Game::Scripts
