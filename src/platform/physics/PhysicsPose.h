#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Transform;

/// A world placement as the physics world last saw it: position, rotation and lossy scale.
struct PhysicsPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};

    /// The transform's world placement.
    static PhysicsPose Of(const Transform& transform);
    bool operator==(const PhysicsPose&) const = default;
};

} // namespace Engine
