#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// An axis-aligned box in world space, given by its centre and half sizes.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    /// True when the point lies inside or on the surface.
    bool Contains(glm::vec3 point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
    }
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
    }
    /// The point of the box nearest to point (point itself when inside).
    glm::vec3 ClosestPoint(glm::vec3 point) const { return glm::clamp(point, min(), max()); }
};

} // namespace Engine
