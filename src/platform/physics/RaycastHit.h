#pragma once
#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace Engine {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// Where a ray met a collider.
struct RaycastHit {
    /// World position of the hit.
    glm::vec3 point{0.0f};
    /// Unit surface normal at the hit, world space.
    glm::vec3 normal{0.0f};
    /// Metres from the ray's origin.
    float distance = 0;
    Ref<Collider> collider;
};

} // namespace Engine
