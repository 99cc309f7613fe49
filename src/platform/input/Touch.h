#pragma once
#include <glm/vec2.hpp>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen (the left mouse button counts as one) in the current frame.
/// Positions are screen pixels, origin bottom-left.
struct Touch {
    /// Stays the same while the finger is down: the lowest id free when it touched (the first is 0).
    int fingerId = 0;
    glm::vec2 position{0.0f};
    /// How far it moved since the last frame; zero in the frame it began.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine
