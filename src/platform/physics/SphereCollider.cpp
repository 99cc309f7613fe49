/*
 * Gives a sphere's Bullet shape and its bounds, both sized by ScaledRadius so that the two agree
 * under the same scale.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/BulletGlue.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::SphereCollider);

namespace Engine {
namespace {
constexpr float kMinimumRadius = 1e-4f;

// Signs are dropped: radius 0.5 at scale (1, -3, 2) gives 1.5. A zero radius or scale gives
// kMinimumRadius.
float ScaledRadius(float radius, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    return glm::max(std::abs(radius) * glm::max(s.x, glm::max(s.y, s.z)), kMinimumRadius);
}
} // namespace

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 worldScale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(_radius, worldScale));
}

Bounds SphereCollider::bounds() const {
    return {worldCenter(), glm::vec3(ScaledRadius(_radius, transform()->lossyScale()))};
}

} // namespace Engine
