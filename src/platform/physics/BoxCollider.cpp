/*
 * Builds the Bullet box for a collider and computes its world bounds, both from the local size and
 * the world scale.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/BulletGlue.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::BoxCollider);

namespace Engine {
namespace {
constexpr float kMinimumHalfSize = 1e-4f;
// Upper limit for the margin; a box with a smallest half size of 0.01 gets 0.005 instead.
constexpr float kDefaultMargin = 0.04f;
} // namespace

void BoxCollider::SetSize(glm::vec3 size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 worldScale) const {
    // The absolute value allows mirrored scales, and the minimum keeps a flat box from having zero
    // thickness.
    const glm::vec3 half = glm::max(glm::abs(_size * worldScale) * 0.5f, glm::vec3(kMinimumHalfSize));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box: a thin pane needs a thinner one.
    shape->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

Bounds BoxCollider::bounds() const {
    const Transform& t = *transform();
    const glm::vec3 half = glm::abs(_size * t.lossyScale()) * 0.5f;
    const glm::mat3 axes = glm::mat3_cast(t.rotation());
    glm::vec3 extents(0.0f);
    // Sums each rotated axis's reach: half sizes of 1 turned 45 degrees about y reach about 1.414
    // along x and z.
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(axes[axis]) * half[axis];
    return {worldCenter(), extents};
}

} // namespace Engine
