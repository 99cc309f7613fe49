/*
 * Passes each new press of Escape to the navigation's own back handling.
 */
#include "app/EscapeButton.h"

#include "navigation/Nav.h"
#include "platform/input/Input.h"

namespace App {

void EscapeButton::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Tovane::Navigation::Nav::HandleEscapeButton();
}

} // namespace App
