/*
 * Shows stored player settings as sprites and flips them on click. Both elements write the setting
 * first and then read it back, so what is shown follows the stored value. Sound also drives the
 * global volume.
 */
#include "screens/menu/SettingSetterElement.h"

#include "core/data/PlayerData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"
#include "services/GameBaseController.h"

TOV_COMPONENT(Game::Scripts::SoundSetterElement);
TOV_COMPONENT(Game::Scripts::VibrationSetterElement);
TOV_METHOD(Game::Scripts::SoundSetterElement, OnClick);
TOV_METHOD(Game::Scripts::VibrationSetterElement, OnClick);

namespace Game::Scripts {

void SettingSetterElement::ShowSprite(Engine::Image* image, bool on, Engine::Texture2D* onSprite,
                                      Engine::Texture2D* offSprite) {
    if (!image) return;
    Engine::Texture2D* sprite = on ? onSprite : offSprite;
    // A null sprite is still assigned, but the image then keeps its previous size.
    image->sprite = sprite;
    if (sprite && image->rectTransform())
        image->rectTransform()->sizeDelta = {static_cast<float>(sprite->width()),
                                             static_cast<float>(sprite->height())};
}

void SoundSetterElement::Awake() {
    // The sprite is right from the first moment, while the volume waits for start-up to finish. If
    // no controller is found, the volume stays untouched until the first click.
    Apply(false);
    auto* startUp = Engine::Scene::FindObjectOfType<Tovane::Services::GameBaseController>(true);
    if (!startUp) return;
    Engine::Ref<SoundSetterElement> self = this;
    startUp->DoAfterInitialized([self] {
        // The element may be destroyed before start-up finishes, so the reference is checked
        // first.
        if (self) self->Apply(true);
    });
}

void SoundSetterElement::OnClick() {
    PlayerData::Instance().SetSound(!PlayerData::Instance().Sound());
    Apply(true);
}

void SoundSetterElement::Apply(bool setVolume) {
    const bool on = PlayerData::Instance().Sound();
    ShowSprite(_soundImage.get(), on, _sounfOnSprite.get(), _soundOffSprite.get());
    if (setVolume) Engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

// Vibration has only a sprite to set here, so it needs no wait for start-up.
void VibrationSetterElement::Awake() {
    ShowSprite(_vibrationImage.get(), PlayerData::Instance().Vibration(), _vibrationOnSprite.get(),
               _vibrationOffSprite.get());
}

void VibrationSetterElement::OnClick() {
    PlayerData::Instance().SetVibration(!PlayerData::Instance().Vibration());
    ShowSprite(_vibrationImage.get(), PlayerData::Instance().Vibration(), _vibrationOnSprite.get(),
               _vibrationOffSprite.get());
}

} // namespace Game::Scripts
