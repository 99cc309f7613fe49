#pragma once
#include "platform/core/Behaviour.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace Game::Scripts {

/// What the sound and vibration buttons share: an image that shows the on or off sprite of a
/// player setting.
class SettingSetterElement : public Engine::Behaviour {
protected:
    /// Shows the sprite of the state at the sprite's native size.
    void ShowSprite(Engine::Image* image, bool on, Engine::Texture2D* onSprite, Engine::Texture2D* offSprite);
};

/// The sound setting: its sprite, and the global volume (1 on, 0 off) once start-up has finished.
class SoundSetterElement : public SettingSetterElement {
public:
    /// Flips the player's Sound setting.
    void OnClick();

    void Awake() override;

    template <class V> void Fields(V& v) {
        v("_soundImage", _soundImage);
        v("_sounfOnSprite", _sounfOnSprite);
        v("_soundOffSprite", _soundOffSprite);
    }

private:
    void Apply(bool setVolume);

    Engine::Ref<Engine::Image> _soundImage;
    Engine::Ref<Engine::Texture2D> _sounfOnSprite;
    Engine::Ref<Engine::Texture2D> _soundOffSprite;
};

/// The vibration setting and its sprite.
class VibrationSetterElement : public SettingSetterElement {
public:
    /// Flips the player's Vibration setting.
    void OnClick();

    void Awake() override;

    template <class V> void Fields(V& v) {
        v("_vibrationImage", _vibrationImage);
        v("_vibrationOnSprite", _vibrationOnSprite);
        v("_vibrationOffSprite", _vibrationOffSprite);
    }

private:
    Engine::Ref<Engine::Image> _vibrationImage;
    Engine::Ref<Engine::Texture2D> _vibrationOnSprite;
    Engine::Ref<Engine::Texture2D> _vibrationOffSprite;
};

} // namespace Game::Scripts
