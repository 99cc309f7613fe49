/*
 * Gives the input tests a fixture and turns input state into short strings, so that one equality
 * check can cover a whole frame. FrameText reads the state a game would poll through the static
 * Input calls, while SamplesText reads the pointer samples of the InputSystem it is handed. Both
 * describe the moment of the call, so a test steps its frames first and asks for the text
 * afterwards.
 */
#pragma once
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/EngineTest.h"

namespace InputTests {

/// The engine fixture, reading its input system.
class InputTest : public TestSupport::EngineTest {
protected:
    Engine::InputSystem& input() { return *Engine::InputSystem::Instance(); }
    Engine::ScriptedInput& script() { return input().script(); }
};

inline std::string Text(glm::vec2 v) {
    // The cast drops the fraction, so 10.9 prints as 10; a test that cares about parts of a pixel
    // must compare the vector itself.
    auto number = [](float f) { return std::to_string(static_cast<int>(f)); };
    return "(" + number(v.x) + "," + number(v.y) + ")";
}

inline const char* Text(Engine::TouchPhase phase) {
    using Engine::TouchPhase;
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

/// The primary button and the touches as the game reads them now: "down held #0 Began(10,20)".
inline std::string FrameText() {
    using Engine::Input;
    std::string text;
    if (Input::GetMouseButtonDown(0)) text += "down ";
    if (Input::GetMouseButton(0)) text += "held ";
    if (Input::GetMouseButtonUp(0)) text += "up ";
    for (const Engine::Touch& touch : Input::touches())
        text += "#" + std::to_string(touch.fingerId) + " " + Text(touch.phase) + Text(touch.position) + " ";
    // Each piece ends in a space, so the last one is cut; pop_back on an empty string would be
    // undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

/// This frame's pointer samples: "Down#0(10,20) Up#0(10,20)".
inline std::string SamplesText(const Engine::InputSystem& input) {
    std::string text;
    for (const Engine::PointerSample& s : input.pointerSamples()) {
        const char* phase = s.phase == Engine::PointerPhase::Down   ? "Down"
                            : s.phase == Engine::PointerPhase::Move ? "Move"
                                                                    : "Up";
        text += std::string(phase) + "#" + std::to_string(s.pointerId) + Text(s.position) + " ";
    }
    if (!text.empty()) text.pop_back();
    return text;
}

} // namespace InputTests
