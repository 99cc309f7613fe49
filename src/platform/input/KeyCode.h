#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

/// The keys and mouse buttons the input system tracks. Escape is also the device's back button.
enum class KeyCode : std::uint8_t {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    /// The primary pointer: the left mouse button or the first finger.
    Mouse0,
    /// The right mouse button.
    Mouse1,
    /// The middle mouse button.
    Mouse2,
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Mouse2) + 1;

} // namespace Engine
