/*
 * Polls the stat selected by _statType each frame and turns it into a fill width.
 */
#include "screens/elements/ProgressElement.h"

#include "platform/reflection/Reflect.h"

TOV_ENUM(Game::Scripts::PlayerStatType, {"PlayerStat", Game::Scripts::PlayerStatType::PlayerStat},
         {"TempStat", Game::Scripts::PlayerStatType::TempStat});
TOV_COMPONENT(Game::Scripts::ProgressElement);

namespace Game::Scripts {

void ProgressElement::Update() {
    if (!_fillImage) return;
    _displayValue = _statType == PlayerStatType::TempStat ? CurrentValue_TS.Value() : CurrentValue_PS.Value();
    Engine::RectTransform* fill = _fillImage->rectTransform();
    // Axis 0 is the width. Limits of 20 and 100 with a value of 0.25 give 40; the value is not
    // clamped.
    fill->SetSizeWithCurrentAnchors(0, _fillImageMinWidth +
                                           (_fillImageMaxWidth - _fillImageMinWidth) * _displayValue);
}

} // namespace Game::Scripts
