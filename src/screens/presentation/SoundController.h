#pragma once
#include <vector>

#include "core/session/GameStateEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

class ObstacleBehaviour;

/// The game's sounds: a crack click when a breakable obstacle is hit, a shatter burst when an
/// obstacle is destroyed, and the in-game music faded in while a run is played and out when it
/// stops. Nothing sounds while the tuning value IsSoundEnabled or the player's Sound setting is off;
/// turning the setting off silences the music at once.
class SoundController : public Engine::Behaviour {
public:
    static constexpr float MusicFadeSeconds = 0.7f;

    std::vector<Engine::Ref<Engine::AudioClip>> CrackSoundClips;
    std::vector<Engine::Ref<Engine::AudioClip>> ShatterSoundClips;

    /// The sound effects are on: the tuning value and the player's setting allow them.
    static bool SoundOn();
    /// The last effect played, and the index of its clip in its list.
    Engine::AudioVoice LastVoice() const { return _lastVoice; }
    int SoundNumber() const { return _soundNumber; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V> void Fields(V& v) {
        v("CrackSoundClips", CrackSoundClips);
        v("ShatterSoundClips", ShatterSoundClips);
        v("_effectVolume", _effectVolume);
        v("_inGameMusic", _inGameMusic);
        v("_musicVolume", _musicVolume);
    }

    Tovane::Logging::TovLog Log{"SoundController", Tovane::Logging::DebugLevels::Error};

private:
    void OnObstacleHit(ObstacleBehaviour* obstacle, Engine::Collider* collider);
    void OnObstacleDestroyed(ObstacleBehaviour* obstacle, Engine::Collider* collider);
    void OnGameStateChanged(GameState from, GameState to);
    void PlayEffect(const std::vector<Engine::Ref<Engine::AudioClip>>& clips);
    void FadeMusic(float to);

    float _effectVolume = 0.4f;
    Engine::Ref<Engine::AudioSource> _inGameMusic;
    float _musicVolume = 0.3f;
    Engine::AudioVoice _lastVoice;
    int _soundNumber = -1;
    bool _soundWasOn = false;
};

} // namespace Game::Scripts
