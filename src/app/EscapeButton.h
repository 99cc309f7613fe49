#pragma once
#include "platform/core/Behaviour.h"

namespace App {

/// Escape (the device's back button) does what the back button does on a phone: closes the popup,
/// goes back to the main menu, or quits when pressed twice there.
class EscapeButton final : public Engine::Behaviour {
public:
    void Update() override;
};

} // namespace App
