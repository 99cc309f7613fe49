#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Tovane::Animation {

/// A transform's placement at one moment: world and local position and rotation, local scale and
/// parent.
struct TransformState {
    TransformState() = default;
    TransformState(glm::vec3 position, glm::vec3 localPosition, glm::quat rotation, glm::quat localRotation,
                   glm::vec3 localScale, Engine::Transform* parent)
        : position(position), localPosition(localPosition), rotation(rotation), localRotation(localRotation),
          localScale(localScale), parent(parent) {}

    glm::vec3 position{0.0f};
    glm::vec3 localPosition{0.0f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::quat localRotation = glm::identity<glm::quat>();
    glm::vec3 localScale{1.0f};
    Engine::Ref<Engine::Transform> parent;
};

} // namespace Tovane::Animation
