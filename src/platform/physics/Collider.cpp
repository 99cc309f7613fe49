/*
 * Holds the state colliders share and passes changes on to PhysicsWorld, if there is one. OnEnable
 * and OnDisable add and remove the collider; in between, setters ask the world for a refresh, with
 * the flag true only when the dimensions changed.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Transform.h"
#include "platform/physics/BulletGlue.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::Collider);

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (_slot >= 0)
        if (PhysicsWorld* world = PhysicsWorld::Get()) world->Remove(*this);
}

void Collider::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Refresh(*this, false);
}

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Refresh(*this, false);
}

void Collider::ShapeChanged() {
    // Outside the world's live list there is nothing to refresh, so the shape built from the old
    // dimensions is dropped instead.
    if (PhysicsWorld* world = PhysicsWorld::Get(); world && _slot >= 0)
        world->Refresh(*this, true);
    else
        _shape.reset();
}

glm::vec3 Collider::worldCenter() const {
    return transform()->TransformPoint(_center);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Remove(*this);
}

} // namespace Engine
