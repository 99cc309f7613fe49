#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, seen from the collider receiving the callback.
struct ContactPoint {
    /// World position, midway between the two surfaces.
    glm::vec3 point{0.0f};
    /// Unit normal pointing from the other collider towards this one.
    glm::vec3 normal{0.0f};
    /// Signed distance between the surfaces in metres (negative when they overlap).
    float separation = 0;
};

/// What OnCollisionEnter/Stay/Exit receive: the other side of the contact. The references read as
/// null once their target is destroyed, so a stored Collision is safe to keep.
struct Collision {
    Ref<Collider> collider;
    /// The other collider's rigid body; null for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The object the other collider sits on.
    Ref<GameObject> gameObject;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;
    /// Velocity of the other body relative to this one (m/s, world). On enter it is the velocity
    /// with which the two approached, taken before the step that brought them together.
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace Engine
