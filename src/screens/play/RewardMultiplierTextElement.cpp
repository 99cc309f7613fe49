/*
 * Writes the configured reward multiplier as a label each time the element is enabled, so a
 * multiplier of 2 reads "x2". A changed value appears only at the next enabling.
 */
#include "screens/play/RewardMultiplierTextElement.h"

#include <string>

#include "core/data/GameConfig.h"
#include "platform/reflection/Reflect.h"
#include "runtime/utilities/Extensions.h"

TOV_COMPONENT(Game::Scripts::RewardMultiplierTextElement);

namespace Game::Scripts {

void RewardMultiplierTextElement::OnEnable() {
    const std::string text = "x" + std::to_string(GameConfig::Instance().RewardMultiplier.Value);
    TovGenerics::Utilities::Extensions::SetText(_textElementMode, text, _uiText.get(), _styledText.get(),
                                                _worldText.get());
}

} // namespace Game::Scripts
