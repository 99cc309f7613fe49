#pragma once
#include "level/LevelGenerationController.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Scripts {

/// The HUD's level bar: the current and the next level at its ends, and a fill whose width follows
/// the session's progress from _fillImageMinWidth to _fillImageMaxWidth canvas units.
class LevelProgressElement : public Engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    template <class V> void Fields(V& v) {
        v("_fillImage", _fillImage);
        v("_levelTextLow", _levelTextLow);
        v("_levelTextHigh", _levelTextHigh);
        v("_fillImageMinWidth", _fillImageMinWidth);
        v("_fillImageMaxWidth", _fillImageMaxWidth);
    }

private:
    void WriteLevels();
    /// The fill's RectTransform, found once: its width is set every frame.
    Engine::RectTransform* FillRect();

    Engine::Ref<Engine::Image> _fillImage;
    Engine::Ref<Engine::RectTransform> _fillRect;
    Engine::Ref<Engine::Text> _levelTextLow;
    Engine::Ref<Engine::Text> _levelTextHigh;
    float _fillImageMinWidth = 0;
    float _fillImageMaxWidth = 100;
    Engine::Ref<LevelGenerationController> _generator;
    Engine::Event<const LevelGenerationParams&>::Handle _generatedHandle = 0;
};

} // namespace Game::Scripts
