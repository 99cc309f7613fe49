#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// Constants and helpers for glm::vec3 with the engine's axes: +x right, +y up, +z forward.
struct Vector3 {
    static constexpr glm::vec3 zero{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 one{1.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 down{0.0f, -1.0f, 0.0f};
    static constexpr glm::vec3 left{-1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 right{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 forward{0.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 back{0.0f, 0.0f, -1.0f};

    static float Distance(glm::vec3 a, glm::vec3 b);
    static float SqrMagnitude(glm::vec3 v);
    /// a + (b - a) * t with t clamped to [0, 1].
    static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
    static glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t);
    /// current moved towards target by at most maxDistanceDelta, never past it.
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
    /// Unit length, or zero for vectors shorter than 1e-5 (glm::normalize would give NaN).
    static glm::vec3 Normalize(glm::vec3 v);
    /// v projected on the line along onNormal; zero for a (near) zero normal.
    static glm::vec3 Project(glm::vec3 v, glm::vec3 onNormal);
    /// v without its part along planeNormal; v itself for a (near) zero normal.
    static glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal);
    /// Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(glm::vec3 from, glm::vec3 to);
    /// v shortened to at most maxLength.
    static glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);
};

} // namespace Engine
