#pragma once
// Internal to the physics folder: conversions between GLM and Bullet, and what a Bullet collision
// object stands for. Only physics sources include this (it pulls in Bullet).
#include <array>
#include <cstring>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsPose.h"

namespace Engine {

class Collider;
class Rigidbody;

/// The user index of a collision object: what its user pointer points at.
enum BulletOwner : int { OwnedByCollider = 1, OwnedByBody = 2 };

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

/// The nine numbers of a rotation matrix, to be compared bit for bit.
inline std::array<float, 9> BasisNumbers(const btMatrix3x3& basis) {
    return {basis[0].x(), basis[0].y(), basis[0].z(), basis[1].x(), basis[1].y(),
            basis[1].z(), basis[2].x(), basis[2].y(), basis[2].z()};
}
inline bool SameBits(const std::array<float, 9>& a, const std::array<float, 9>& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

/// Where a collider's shape sits in the world for this transform placement.
inline btTransform ShapePlacement(const PhysicsPose& pose, glm::vec3 center) {
    return ToBt(pose.position + pose.rotation * (pose.scale * center), pose.rotation);
}

/// The collider a contact or ray hit on this part of the object belongs to: childIndex is the
/// part of a body's compound shape, or -1. Null when it cannot be told.
Collider* ColliderOfPart(const btCollisionObject& object, int childIndex);
/// The rigid body the object moves with; null for static colliders.
Rigidbody* OwnerBody(const btCollisionObject& object);

} // namespace Engine
