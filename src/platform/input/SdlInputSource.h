#pragma once
#include <glm/vec2.hpp>

union SDL_Event;

namespace Engine {

class InputSystem;

/// The SDL source: queues the input of one SDL event (mouse buttons and motion, fingers, keys) into
/// the system, for the window's event pump. Positions become screen pixels with the origin at the
/// bottom left: windowSize is the window's size in pixels; the mouse reads as the bottom-left corner
/// of the pixel under it, a finger's normalised position spans the whole window. The left button
/// is a contact like a finger; the right and middle buttons are Mouse1 and Mouse2; Escape and the
/// device's back button are KeyCode::Escape. The mouse events SDL makes from touches and the touches
/// it makes from the mouse are skipped, so nothing counts twice. Returns false when the event carries
/// no input the system tracks.
bool FeedSdlEvent(InputSystem& input, const SDL_Event& event, glm::ivec2 windowSize);

} // namespace Engine
