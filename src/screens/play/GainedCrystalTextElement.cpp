#include "screens/play/GainedCrystalTextElement.h"

#include <string>

#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Game::Scripts::GainedCrystalTextElement);

namespace Game::Scripts {

void GainedCrystalTextElement::Set(int gainedCrystal) {
    if (_text) _text->SetText("+" + std::to_string(gainedCrystal));
}

void GainedCrystalTextElement::OnEnable() {
    if (!_excellentTextObject) return;
    // OnDisable kills the tween, so it never outlives this element; a bare pointer keeps the
    // callable small enough to need no heap block.
    Engine::Tweens::Scale(_excellentTextObject->transform(), ScaleTo, AnimationSeconds)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([this] { TextAnimationEnd.Raise(this); });
}

void GainedCrystalTextElement::OnDisable() {
    if (!_excellentTextObject) return;
    Engine::Tweens::Kill(_excellentTextObject->transform());
    _excellentTextObject->transform()->SetLocalScale(glm::vec3(1.0f));
}

} // namespace Game::Scripts
