/*
 * Answers the game's input queries from the state that the running engine's InputSystem holds. The
 * system is looked up again for each read and not stored here, so answers follow whichever engine
 * is running. Mouse-button queries turn the button number into a KeyCode and go on through the key
 * queries, while the touch queries share the list from touches().
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/input/InputSystem.h"

namespace Engine {
namespace {

// Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyCode: button 2 gives Mouse0 + 2,
// which is Mouse2. For other numbers outKey stays unset, so callers must test the result before
// using it.
bool MouseButtonKey(int button, KeyCode& outKey) {
    if (button < 0 || button > 2) return false;
    outKey = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
    return true;
}

} // namespace

glm::vec3 Input::mousePosition() {
    const InputSystem* input = InputSystem::Instance();
    return input ? glm::vec3(input->pointerPosition(), 0.0f) : glm::vec3(0.0f);
}

bool Input::GetMouseButton(int button) {
    KeyCode key;
    return MouseButtonKey(button, key) && GetKey(key);
}

bool Input::GetMouseButtonDown(int button) {
    KeyCode key;
    return MouseButtonKey(button, key) && GetKeyDown(key);
}

bool Input::GetMouseButtonUp(int button) {
    KeyCode key;
    return MouseButtonKey(button, key) && GetKeyUp(key);
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Debug::LogError("Input.GetTouch: there is no touch " + std::to_string(index) + " (" +
                        std::to_string(all.size()) + " touches).");
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::vector<Touch> none;
    const InputSystem* input = InputSystem::Instance();
    return input ? input->touches() : none;
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* input = InputSystem::Instance();
    return input && input->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = InputSystem::Instance();
    return input && input->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* input = InputSystem::Instance();
    return input && input->GetKeyUp(key);
}

} // namespace Engine
