#pragma once
#include <glm/vec2.hpp>

namespace Engine {

enum class PointerPhase { Down, Move, Up };

/// One pointer event of a frame, as the UI's pointer dispatch consumes them. A canceled touch ends
/// with Up. Moves come only while the pointer is down (the mouse counts as a finger).
struct PointerSample {
    /// The touch's fingerId.
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    /// Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
};

} // namespace Engine
