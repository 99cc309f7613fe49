/*
 * Sets a button's label and colours from code, skipping whichever text or image is not assigned.
 */
#include "screens/elements/CustomizableButtonElement.h"

#include "platform/reflection/Reflect.h"
#include "platform/ui/LayoutGroup.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Game::Scripts::CustomizableButtonElement);

namespace Game::Scripts {

std::string CustomizableButtonElement::Text() const {
    return _buttonText ? _buttonText->text() : std::string();
}

void CustomizableButtonElement::SetText(const std::string& text) {
    if (!_buttonText) return;
    _buttonText->SetText(text);
    // The callback holds the label rather than this component and checks it again, since it may be
    // destroyed before the delayed rebuild runs.
    Engine::Ref<Engine::Text> label = _buttonText;
    Tovane::Coroutines::CoroutineController::DoAfterFixedUpdate([label] {
        if (!label) return;
        if (Engine::RectTransform* parent = label->rectTransform()->parentRect())
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    });
}

Engine::Color CustomizableButtonElement::Color() const {
    // Without a fill image the colour reads as white.
    return _fillImage ? _fillImage->color() : Engine::Color::white;
}

void CustomizableButtonElement::SetColor(Engine::Color color) {
    if (_fillImage) _fillImage->SetColor({color.r, color.g, color.b, 1});
    // For example, (1, 0.5, 0) gives a border of (0.7, 0.35, 0).
    if (_borderImage) _borderImage->SetColor({0.7f * color.r, 0.7f * color.g, 0.7f * color.b, 1});
}

} // namespace Game::Scripts
