#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// Constants and helpers for glm::vec2 (screen and UI space: +x right, +y up).
struct Vector2 {
    static constexpr glm::vec2 zero{0.0f, 0.0f};
    static constexpr glm::vec2 one{1.0f, 1.0f};
    static constexpr glm::vec2 up{0.0f, 1.0f};
    static constexpr glm::vec2 down{0.0f, -1.0f};
    static constexpr glm::vec2 left{-1.0f, 0.0f};
    static constexpr glm::vec2 right{1.0f, 0.0f};

    static float Distance(glm::vec2 a, glm::vec2 b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t);
    /// current moved towards target by at most maxDistanceDelta, never past it.
    static glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistanceDelta);
};

} // namespace Engine
