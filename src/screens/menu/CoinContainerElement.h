#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "runtime/number/TovNumber.h"

namespace Game::Scripts {

/// The coin balance: counts to the player's coins whenever they change, in the short number form.
class CoinContainerElement : public Engine::Behaviour {
public:
    const TovGenerics::Numbers::TovNumber* Number() const { return _number.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V> void Fields(V& v) {
        v("_increaseTime", _increaseTime);
        v("_decreaseTime", _decreaseTime);
        v("_updateInterval", _updateInterval);
        v("_useEngineText", _useEngineText);
        v("_coinTextNormal", _coinTextNormal);
        v("_coinText", _coinText);
    }

private:
    /// Seconds for a whole count up or down.
    float _increaseTime = 0.5f;
    float _decreaseTime = 0.3f;
    int _updateInterval = 1;
    bool _useEngineText = false;
    Engine::Ref<Engine::Text> _coinTextNormal;
    Engine::Ref<Engine::StyledText> _coinText;
    std::unique_ptr<TovGenerics::Numbers::TovNumber> _number;
    Engine::Event<>::Handle _coinHandle = 0;
};

} // namespace Game::Scripts
