#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Game::Scripts {

/// The floating "+N" of coins just gained: while shown it swells once and then reports its end.
class GainedCrystalTextElement : public Engine::Behaviour {
public:
    static constexpr float ScaleTo = 1.2f;
    static constexpr float AnimationSeconds = 0.8f;

    Engine::Event<GainedCrystalTextElement*> TextAnimationEnd;

    /// Writes "+" and the amount.
    void Set(int gainedCrystal);

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("_text", _text);
        v("_excellentTextObject", _excellentTextObject);
    }

private:
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::GameObject> _excellentTextObject;
};

} // namespace Game::Scripts
