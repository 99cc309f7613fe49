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
    Engine::Ref<GainedCrystalTextElement> self = this;
    Engine::Tweens::Scale(_excellentTextObject->transform(), ScaleTo, AnimationSeconds)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([self] {
            if (self) self->TextAnimationEnd.Raise(self.get());
        });
}

void GainedCrystalTextElement::OnDisable() {
    if (!_excellentTextObject) return;
    Engine::Tweens::Kill(_excellentTextObject->transform());
    _excellentTextObject->transform()->SetLocalScale(glm::vec3(1.0f));
}

} // namespace Game::Scripts
