/*
 * Shows the level numbers and the progress fill. The numbers are written on enabling and after
 * each level generation, while the fill is recomputed every frame.
 */
#include "screens/play/LevelProgressElement.h"

#include <string>

#include "core/data/PlayerData.h"
#include "level/GameController.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/RectTransform.h"

TOV_COMPONENT(Game::Scripts::LevelProgressElement);

namespace Game::Scripts {

void LevelProgressElement::Start() {
    GameController* game = GameController::Instance();
    _generator = game ? game->LevelGenerator() : nullptr;
    // The level can change while the element stays enabled, when OnEnable would not run again.
    if (_generator)
        _generatedHandle =
            _generator->LevelGenerated.Add([this](const LevelGenerationParams&) { WriteLevels(); });
}

void LevelProgressElement::OnEnable() {
    WriteLevels();
}

void LevelProgressElement::OnDestroy() {
    if (_generator) _generator->LevelGenerated.Remove(_generatedHandle);
}

void LevelProgressElement::Update() {
    GameController* game = GameController::Instance();
    SessionController* session = game ? game->SessionController() : nullptr;
    Engine::RectTransform* rect = FillRect();
    if (!session || !rect) return;
    // Interpolates linearly: widths of 0 and 100 with a progress of 0.25 give 25.
    rect->sizeDelta.x = _fillImageMinWidth + (_fillImageMaxWidth - _fillImageMinWidth) * session->Progress();
}

// Null while there is no fill image, in which case Update leaves the width alone.
Engine::RectTransform* LevelProgressElement::FillRect() {
    if (!_fillRect && _fillImage) _fillRect = _fillImage->rectTransform();
    return _fillRect.get();
}

void LevelProgressElement::WriteLevels() {
    const int level = PlayerData::Instance().PlayerLevel();
    if (_levelTextLow) _levelTextLow->SetText(std::to_string(level));
    if (_levelTextHigh) _levelTextHigh->SetText(std::to_string(level + 1));
}

} // namespace Game::Scripts
