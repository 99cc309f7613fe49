/*
 * Turns pointer events into a click callback and colours the target graphic by state. The pointer
 * handlers track the press, and ApplyTint picks the colour from that and from IsInteractable.
 */
#include "platform/ui/Button.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/Canvas.h"

TOV_COMPONENT(Engine::Button);

namespace Engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (group && group->isActiveAndEnabled() && !group->interactable) return false;
    }
    return true;
}

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

void Button::ApplyTint() {
    if (Graphic* target = Target())
        target->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
    _pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    // Coming back without a new press does not show the pressed colour again.
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::LateUpdate() {
    // Interactability can change without a pointer event, here or in a group above, so the tint is
    // refreshed each frame.
    ApplyTint();
}

void Button::OnDisable() {
    _pressed = false;
    // A disabled button no longer updates the tint, so the graphic gets its neutral colour back.
    if (Graphic* target = Target()) target->tint = Color::white;
}

} // namespace Engine
