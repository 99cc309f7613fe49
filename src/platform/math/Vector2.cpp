/*
 * Measures, blends and steps between 2D points, each result computed from the arguments alone.
 */
#include "platform/math/Vector2.h"

#include "platform/math/Mathf.h"

namespace Engine {

float Vector2::Distance(glm::vec2 a, glm::vec2 b) {
    return glm::length(b - a);
}

glm::vec2 Vector2::Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

glm::vec2 Vector2::MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistanceDelta) {
    glm::vec2 toTarget = target - current;
    float distance = glm::length(toTarget);
    // Returning target covers both arrival and a zero distance, which the division below could not
    // take. From (0, 0) to (3, 4) by 1 gives (0.6, 0.8).
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

} // namespace Engine
