#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "runtime/utilities/TextElementMode.h"

namespace Game::Scripts {

/// The "x2" on the double-collect button: the reward multiplier, written into the text kind the
/// mode selects whenever the element is shown.
class RewardMultiplierTextElement : public Engine::Behaviour {
public:
    void OnEnable() override;

    template <class V> void Fields(V& v) {
        v("_textElementMode", _textElementMode);
        v("_uiText", _uiText);
        v("_styledText", _styledText);
        v("_worldText", _worldText);
    }

private:
    TovGenerics::Utilities::TextElementMode _textElementMode =
        TovGenerics::Utilities::TextElementMode::EngineUiText;
    Engine::Ref<Engine::Text> _uiText;
    Engine::Ref<Engine::StyledText> _styledText;
    Engine::Ref<Engine::WorldText> _worldText;
};

} // namespace Game::Scripts
