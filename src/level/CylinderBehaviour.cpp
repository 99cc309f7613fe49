/*
 * Lets a cylinder pass from scripted motion to physics without losing its speed. While the body is
 * kinematic, FixedUpdate derives a velocity from the change in position; ActivateCylinder makes
 * the body dynamic and hands it that velocity, after which FixedUpdate adds gravity step by step.
 */
#include "level/CylinderBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::CylinderBehaviour);
TOV_METHOD(Game::Scripts::CylinderBehaviour, ActivateCylinder);
TOV_METHOD(Game::Scripts::CylinderBehaviour, DeactivateCylinder);

namespace Game::Scripts {

Engine::Rigidbody* CylinderBehaviour::Body() {
    if (!_rigidbody) _rigidbody = gameObject()->GetComponent<Engine::Rigidbody>();
    return _rigidbody.get();
}

void CylinderBehaviour::OnEnable() {
    // Starts the measurement at the current place, so that a move made while disabled does not
    // count as speed in the first step.
    _previousPosition = transform()->position();
}

void CylinderBehaviour::FixedUpdate() {
    Engine::Rigidbody* body = Body();
    if (!body) return;
    if (body->isKinematic()) {
        const glm::vec3 position = transform()->position();
        // Moving 0.1 units in a step of 0.02 seconds gives 5 units per second.
        _linearVelocity = (position - _previousPosition) / Engine::Time::fixedDeltaTime;
        _previousPosition = position;
    } else {
        body->SetVelocity(body->velocity() + Engine::Physics::gravity() * Engine::Time::fixedDeltaTime);
        _linearVelocity = body->velocity();
    }
}

void CylinderBehaviour::ActivateCylinder() {
    if (Engine::Rigidbody* body = Body()) {
        body->SetKinematic(false);
        body->SetVelocity(_linearVelocity);
    }
}

void CylinderBehaviour::DeactivateCylinder() {
    if (Engine::Rigidbody* body = Body()) body->SetKinematic(true);
}

void CylinderBehaviour::OnDisable() {
    if (Engine::Rigidbody* body = Body()) {
        body->SetKinematic(true);
        body->SetVelocity(glm::vec3(0.0f));
    }
}

} // namespace Game::Scripts
