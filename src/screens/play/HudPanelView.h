#pragma once
#include "navigation/PanelView.h"
#include "platform/audio/AudioSource.h"
#include "screens/play/GainedCrystalTextElement.h"

namespace Game::Scripts {

/// The screen of a run ("GameHudPanel"): the level bar and the floating "+N" on every coin payment;
/// fades the in-game music in while open when sound is on.
class HudPanelView : public Tovane::Navigation::PanelView {
public:
    static constexpr float MusicFadeSeconds = 0.7f;

    using PanelView::Open;
    void Awake() override;
    void Open(const Tovane::Navigation::PanelParams& params) override;
    void Close() override;
    void OnDestroy() override;

    bool TextAnimationPlaying() const { return _textAnimationPlaying; }

    template <class V> void Fields(V& v) {
        PanelView::Fields(v);
        v("_gainedCrystalTextElement", _gainedCrystalTextElement);
        v("_inGameMusic", _inGameMusic);
        v("_musicVolume", _musicVolume);
    }

private:
    void OnCrystalGained(int amount);
    void OnTextAnimationEnd(GainedCrystalTextElement* element);
    void HideText();
    void FadeMusic(float from, float to);

    Engine::Ref<GainedCrystalTextElement> _gainedCrystalTextElement;
    Engine::Ref<Engine::AudioSource> _inGameMusic;
    float _musicVolume = 0.3f;
    bool _textAnimationPlaying = false;
    Engine::Event<GainedCrystalTextElement*>::Handle _endHandle = 0;
};

} // namespace Game::Scripts
