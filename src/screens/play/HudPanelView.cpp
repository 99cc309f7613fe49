/*
 * Plays the in-game music and shows the floating gain text during a run. The music starts silent
 * in Awake, and Open and Close only fade its volume. Each CrystalGained event activates the text
 * element, whose end event hides it again; _endHandle holds that subscription meanwhile.
 */
#include "screens/play/HudPanelView.h"

#include "level/SessionController.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"
#include "screens/presentation/SoundController.h"

TOV_COMPONENT(Game::Scripts::HudPanelView);

namespace Game::Scripts {

void HudPanelView::Awake() {
    if (!_inGameMusic) return;
    _inGameMusic->SetVolume(0);
    _inGameMusic->Play();
}

void HudPanelView::Open(const Tovane::Navigation::PanelParams& params) {
    PanelView::Open(params);
    // Starting from the current volume avoids a jump when the panel reopens during a fade-out.
    if (_inGameMusic) FadeMusic(_inGameMusic->volume(), _musicVolume);
    // A text still on show when the panel last closed would keep its end handler for ever.
    if (_endHandle) HideText();
    _textAnimationPlaying = false;
    SessionController::CrystalGained.Add(this, &HudPanelView::OnCrystalGained);
}

void HudPanelView::Close() {
    PanelView::Close();
    FadeMusic(_musicVolume, 0);
    SessionController::CrystalGained.Remove(this, &HudPanelView::OnCrystalGained);
    OnClosed();
}

void HudPanelView::OnDestroy() {
    SessionController::CrystalGained.Remove(this, &HudPanelView::OnCrystalGained);
}

void HudPanelView::OnCrystalGained(int amount) {
    if (!_gainedCrystalTextElement) return;
    // Deactivating the element kills its tween and resets its scale, so a second gain starts the
    // animation afresh.
    if (_textAnimationPlaying) HideText();
    _endHandle = _gainedCrystalTextElement->TextAnimationEnd.Add(
        [this](GainedCrystalTextElement* element) { OnTextAnimationEnd(element); });
    _gainedCrystalTextElement->Set(amount);
    // Activation starts the tween through OnEnable, so the handler and text are set beforehand.
    _gainedCrystalTextElement->gameObject()->SetActive(true);
    _textAnimationPlaying = true;
}

void HudPanelView::OnTextAnimationEnd(GainedCrystalTextElement*) {
    HideText();
}

// Needs a non-null element; callers get here only after one was shown.
void HudPanelView::HideText() {
    _gainedCrystalTextElement->TextAnimationEnd.Remove(_endHandle);
    _endHandle = 0;
    _gainedCrystalTextElement->gameObject()->SetActive(false);
    _textAnimationPlaying = false;
}

void HudPanelView::FadeMusic(float from, float to) {
    // With sound off the volume stays where it is, at 0 after Awake.
    if (!_inGameMusic || !SoundController::SoundOn()) return;
    Engine::Ref<Engine::AudioSource> music = _inGameMusic;
    Engine::Tweens::Value(from, to, MusicFadeSeconds, [music](float volume) {
        if (music) music->SetVolume(volume);
    }).SetTarget(music.get());
}

} // namespace Game::Scripts
