#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace Engine {

/// What the game reads of the current frame's input (see InputSystem for the rules). Positions are
/// screen pixels, origin bottom-left. Without a running input system every query reads as nothing
/// pressed and no touches.
class Input {
public:
    /// When off, only the first finger counts: one that touches while another is down is ignored
    /// until it lifts. On at the start of every engine.
    static inline bool multiTouchEnabled = true;

    /// The primary pointer: the first finger (or the mouse while its left button is down), else
    /// where the mouse hovers. z is 0.
    static glm::vec3 mousePosition();
    /// 0 is the primary pointer, 1 the right button, 2 the middle one. Held now / went down this
    /// frame / went up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    /// The touch at this index of touches(); out of range, an empty touch (logged).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// Held now / went down this frame / went up this frame. The device's back button is
    /// KeyCode::Escape.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

} // namespace Engine
