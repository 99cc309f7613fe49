/*
 * Toggles a button container between two positions with a tween. Awake stores the closed position,
 * which OnEnable restores, so the menu starts closed each time it is enabled.
 */
#include "screens/menu/DropdownMenuElement.h"

#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Game::Scripts::DropdownMenuElement);
TOV_METHOD(Game::Scripts::DropdownMenuElement, OnClick);

namespace Game::Scripts {

void DropdownMenuElement::Awake() {
    if (_buttonsContainer) _initialPosition = _buttonsContainer->anchoredPosition;
}

void DropdownMenuElement::OnEnable() {
    _dropdownOpened = false;
    if (_buttonsContainer) _buttonsContainer->anchoredPosition = _initialPosition;
}

void DropdownMenuElement::OnClick() {
    if (!_buttonsContainer) return;
    // Locking the button keeps a second click from starting mid-slide, where the target would be
    // measured from a position between the two ends.
    if (_dropdownButton) _dropdownButton->interactable = false;
    const bool opening = !_dropdownOpened;
    _dropdownOpened = opening;
    // The contained buttons switch at the start of the slide: usable as opening begins, locked as
    // closing begins.
    for (const auto& button : _buttons)
        if (button) button->interactable = opening;
    // The container's place is its anchored position: a rect transform's transform position is not used.
    Engine::Ref<Engine::RectTransform> container = _buttonsContainer;
    const glm::vec2 from = container->anchoredPosition;
    // With a change of (0, -200), opening goes from (0, 0) to (0, -200) and closing adds 200 back.
    const glm::vec2 to = opening ? from + _changeAmount : from - _changeAmount;
    Engine::Ref<Engine::Button> button = _dropdownButton;
    Engine::Tweens::Value(glm::vec3(from, 0.0f), glm::vec3(to, 0.0f), SlideSeconds,
                          [container](glm::vec3 at) {
                              if (container) container->anchoredPosition = glm::vec2(at);
                          })
        .SetEase(opening ? Engine::Ease::OutCirc : Engine::Ease::InCirc)
        .SetTarget(container->gameObject())
        .OnComplete([button] {
            if (button) button->interactable = true;
        });
}

} // namespace Game::Scripts
