/*
 * Turns a capsule's radius, height and axis into a Bullet shape and a world-space bounding box.
 * Both go through Scaled, so the shape and the box agree on the dimensions at a given world scale.
 * The setters store the new value first and then call ShapeChanged, which refreshes a live
 * collider or drops the cached shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletGlue.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::CapsuleCollider);

namespace Engine {
namespace {
constexpr float kMinimumRadius = 1e-4f;
} // namespace

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogError("CapsuleCollider direction must be 0, 1 or 2 (got " + std::to_string(direction) +
                        ")");
        return;
    }
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::Awake() {
    if (_direction >= 0 && _direction <= 2) return;
    Debug::LogError("CapsuleCollider direction must be 0, 1 or 2 (got " + std::to_string(_direction) + ")");
    _direction = 1;
}

CapsuleCollider::Dimensions CapsuleCollider::Scaled(glm::vec3 worldScale) const {
    // Fields can load any integer into _direction, and it indexes a vector below, so values
    // outside 0-2 count as y.
    const int axis = _direction >= 0 && _direction <= 2 ? _direction : 1;
    const glm::vec3 s = glm::abs(worldScale);
    const float across = glm::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = glm::max(std::abs(_radius) * across, kMinimumRadius);
    const float length = std::abs(_height) * s[axis];
    // The height includes both caps: radius 0.5 and height 2 at unit scale give 1 - 0.5 = 0.5. A
    // height under twice the radius clamps to 0, which leaves a sphere.
    return {radius, glm::max(0.5f * length - radius, 0.0f)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3 worldScale) const {
    const Dimensions d = Scaled(worldScale);
    const float segment = 2 * d.halfSegment;
    switch (_direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(d.radius, segment);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(d.radius, segment);
    default:
        return std::make_unique<btCapsuleShape>(d.radius, segment);
    }
}

Bounds CapsuleCollider::bounds() const {
    const Transform& t = *transform();
    const Dimensions d = Scaled(t.lossyScale());
    // Column i of a rotation matrix is local axis i in world space.
    const glm::vec3 axis = glm::mat3_cast(t.rotation())[_direction >= 0 && _direction <= 2 ? _direction : 1];
    return {worldCenter(), glm::abs(axis) * d.halfSegment + glm::vec3(d.radius)};
}

} // namespace Engine
