#pragma once
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace Engine {

/// Where a contact comes from, so that the ids of two sources never clash.
enum class ContactSource : std::uint8_t { Mouse, Finger, Script };

/// One raw input event as a source queues it: a contact (the left mouse button, a finger, a scripted
/// finger) going down, moving, lifting or being canceled; the mouse moving with no button down
/// (Hover); a key going down or up.
struct InputEvent {
    enum class Kind : std::uint8_t {
        ContactDown,
        ContactMove,
        ContactUp,
        ContactCancel,
        Hover,
        KeyDown,
        KeyUp
    };

    Kind kind = Kind::ContactMove;
    ContactSource source = ContactSource::Script;
    /// The source's own ids of the contact: SDL's touch device and finger, 0 and 0 for the mouse, 0
    /// and the finger number for a script. A hover is the mouse's contact.
    std::int64_t device = 0;
    std::int64_t contact = 0;
    /// Screen pixels, origin bottom-left. An up or cancel without one ends where the contact is.
    std::optional<glm::vec2> position;
    KeyCode key = KeyCode::None;
};

} // namespace Engine
