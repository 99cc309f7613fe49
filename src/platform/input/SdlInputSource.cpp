/*
 * Translates SDL events into the engine's own InputEvents and queues them. FeedSdlEvent picks a
 * handler by event type; the handler filters out events that must not count, converts the position
 * or key, and queues at most one event. No state is kept between calls, so matching a release to
 * its press is left to the InputSystem.
 */
#include "platform/input/SdlInputSource.h"

#include <array>
#include <utility>

#include <SDL_events.h>

#include "platform/input/InputSystem.h"

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

// Two SDL keys share Escape, so releasing either one releases it. The array length must match the
// rows: a spare slot would be zeroed and map SDLK_UNKNOWN to KeyCode::None.
constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 10> kKeys{{
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
}};

// SDL counts y down from the top. In a window 600 high, y 0 becomes 599 and y 599 becomes 0.
glm::vec2 MousePixel(int x, int y, glm::ivec2 windowSize) {
    return {static_cast<float>(x), static_cast<float>(windowSize.y - 1 - y)};
}

// Device and contact stay 0, so the left button's press, moves and release, and hovering too, all
// carry the same contact key.
InputEvent MouseContact(Kind kind, glm::vec2 position) {
    InputEvent out;
    out.kind = kind;
    out.source = ContactSource::Mouse;
    out.position = position;
    return out;
}

InputEvent KeyEvent(Kind kind, KeyCode key) {
    InputEvent out;
    out.kind = kind;
    out.key = key;
    return out;
}

bool FeedMouseButton(InputSystem& input, const SDL_MouseButtonEvent& e, glm::ivec2 windowSize) {
    // SDL made this event from a touch, which also arrives as a finger event.
    if (e.which == SDL_TOUCH_MOUSEID) return false;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        input.Queue(
            MouseContact(down ? Kind::ContactDown : Kind::ContactUp, MousePixel(e.x, e.y, windowSize)));
        return true;
    case SDL_BUTTON_RIGHT:
        input.Queue(KeyEvent(down ? Kind::KeyDown : Kind::KeyUp, KeyCode::Mouse1));
        return true;
    case SDL_BUTTON_MIDDLE:
        input.Queue(KeyEvent(down ? Kind::KeyDown : Kind::KeyUp, KeyCode::Mouse2));
        return true;
    default:
        return false;
    }
}

bool FeedMouseMotion(InputSystem& input, const SDL_MouseMotionEvent& e, glm::ivec2 windowSize) {
    if (e.which == SDL_TOUCH_MOUSEID) return false;
    // Only the left button makes a motion a contact move; dragging with just the right button held
    // is still a hover.
    const Kind kind = (e.state & SDL_BUTTON_LMASK) ? Kind::ContactMove : Kind::Hover;
    input.Queue(MouseContact(kind, MousePixel(e.x, e.y, windowSize)));
    return true;
}

bool FeedFinger(InputSystem& input, const SDL_TouchFingerEvent& e, glm::ivec2 windowSize) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return false;
    InputEvent out;
    // FeedSdlEvent sends only down, up and motion here, so what is left is motion.
    out.kind = e.type == SDL_FINGERDOWN ? Kind::ContactDown
               : e.type == SDL_FINGERUP ? Kind::ContactUp
                                        : Kind::ContactMove;
    out.source = ContactSource::Finger;
    out.device = e.touchId;
    out.contact = e.fingerId;
    // SDL gives fingers as fractions of the window, with y down from the top. In a window 800
    // high, y 0.25 becomes 600.
    out.position =
        glm::vec2(e.x * static_cast<float>(windowSize.x), (1.0f - e.y) * static_cast<float>(windowSize.y));
    input.Queue(out);
    return true;
}

bool FeedKey(InputSystem& input, const SDL_KeyboardEvent& e) {
    // While a key is held SDL sends further key-downs, which are not new presses. The caller gets
    // false for them, as for an untracked key.
    if (e.repeat) return false;
    for (const auto& [sdlKey, key] : kKeys)
        if (sdlKey == e.keysym.sym) {
            input.Queue(KeyEvent(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key));
            return true;
        }
    return false;
}

} // namespace

bool FeedSdlEvent(InputSystem& input, const SDL_Event& event, glm::ivec2 windowSize) {
    // The type tells which member of the SDL_Event union is valid, so each case reads only the
    // member that belongs to its types.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return FeedMouseButton(input, event.button, windowSize);
    case SDL_MOUSEMOTION:
        return FeedMouseMotion(input, event.motion, windowSize);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return FeedFinger(input, event.tfinger, windowSize);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return FeedKey(input, event.key);
    default:
        return false;
    }
}

} // namespace Engine
