/*
 * Each pointer callback checks the button cached in Awake, then updates its flag and raises the
 * matching event. While the button is missing, disabled or not interactable, callbacks return
 * before touching the flags.
 */
#include "screens/elements/ButtonEvents.h"

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::ButtonEvents);
TOV_METHOD(Game::Scripts::ButtonEvents, OnCancel);

namespace Game::Scripts {

void ButtonEvents::Awake() {
    _button = GetComponent<Engine::Button>();
}

bool ButtonEvents::Active() const {
    return _button && _button->enabled() && _button->IsInteractable();
}

void ButtonEvents::OnPointerEnter(Engine::PointerEventData&) {
    if (!Active()) return;
    _pointerEntered = true;
    PointerEnter.Invoke();
}

void ButtonEvents::OnPointerExit(Engine::PointerEventData&) {
    if (!Active()) return;
    _pointerEntered = false;
    // The press flag stays set here, so leaving again during the same press raises Cancel again.
    if (_pointerDown) Cancel.Invoke();
    PointerExit.Invoke();
}

void ButtonEvents::OnPointerDown(Engine::PointerEventData&) {
    if (!Active()) return;
    _pointerDown = true;
    PointerDown.Invoke();
}

void ButtonEvents::OnPointerUp(Engine::PointerEventData&) {
    if (!Active()) return;
    _pointerDown = false;
    PointerUp.Invoke();
}

void ButtonEvents::OnCancel() {
    if (Active()) Cancel.Invoke();
}

} // namespace Game::Scripts
