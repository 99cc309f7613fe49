/*
 * Plays effects on obstacle events and fades the music with the game state, with SoundOn as the
 * gate for both. The music source starts once, looping at volume 0, and afterwards only its volume
 * changes, by one tween at a time. Update compares SoundOn with its last answer, so a changed
 * setting takes effect in the middle of a run.
 */
#include "screens/presentation/SoundController.h"

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatKeys.h"
#include "level/BreakableObstacleBehaviour.h"
#include "platform/math/Random.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Game::Scripts::SoundController);

namespace Game::Scripts {

bool SoundController::SoundOn() {
    using Tovane::Plugins::TovStats::PlayerStats;
    // The stat's existence is tested before its value is read, so sound counts as off until the
    // stat exists.
    return GameConfig::Instance().IsSoundEnabled &&
           PlayerStats::HasStat(Tovane::Plugins::TovStats::StatKeys::Sound) && PlayerData::Instance().Sound();
}

void SoundController::Start() {
    if (!_inGameMusic) return;
    // Starts silent; the track keeps running between runs, and fades only make it audible or
    // silent.
    _inGameMusic->SetVolume(0);
    _inGameMusic->SetLoop(true);
    _inGameMusic->Play();
}

void SoundController::OnEnable() {
    ObstacleBehaviour::ObstacleHit.Add(this, &SoundController::OnObstacleHit);
    ObstacleBehaviour::ObstacleDestroyed.Add(this, &SoundController::OnObstacleDestroyed);
    GameStateEvents::GameStateChanged.Add(this, &SoundController::OnGameStateChanged);
    // Taken on enabling, so that Update reacts only to later changes.
    _soundWasOn = SoundOn();
}

void SoundController::OnDisable() {
    ObstacleBehaviour::ObstacleHit.Remove(this, &SoundController::OnObstacleHit);
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &SoundController::OnObstacleDestroyed);
    GameStateEvents::GameStateChanged.Remove(this, &SoundController::OnGameStateChanged);
}

void SoundController::Update() {
    const bool on = SoundOn();
    if (on == _soundWasOn) return;
    _soundWasOn = on;
    if (!on && _inGameMusic) {
        // The kill comes first, or a running fade would raise the volume again. FadeMusic cannot
        // do this, as it returns early while sound is off.
        Engine::Tweens::Kill(_inGameMusic.get());
        _inGameMusic->SetVolume(0);
    } else if (on && GameStateEvents::Current == GameState::Playing) {
        // The state is already Playing, so no state change would bring the music back.
        FadeMusic(_musicVolume);
    }
}

void SoundController::OnObstacleHit(ObstacleBehaviour* obstacle, Engine::Collider*) {
    if (dynamic_cast<BreakableObstacleBehaviour*>(obstacle)) PlayEffect(CrackSoundClips);
}

void SoundController::OnObstacleDestroyed(ObstacleBehaviour*, Engine::Collider*) {
    PlayEffect(ShatterSoundClips);
}

void SoundController::OnGameStateChanged(GameState from, GameState to) {
    // A change between two states other than Playing leaves the music alone.
    if (to == GameState::Playing)
        FadeMusic(_musicVolume);
    else if (from == GameState::Playing)
        FadeMusic(0);
}

void SoundController::PlayEffect(const std::vector<Engine::Ref<Engine::AudioClip>>& clips) {
    if (!SoundOn() || clips.empty()) return;
    Engine::AudioSystem* audio = Engine::AudioSystem::Instance();
    if (!audio) return;
    // Relies on the upper bound being exclusive: three clips give 0, 1 or 2.
    _soundNumber = Engine::Random::Range(0, static_cast<int>(clips.size()));
    const Engine::AudioClip* clip = clips[static_cast<std::size_t>(_soundNumber)].get();
    if (!clip) {
        Log.Error("Sound clip " + std::to_string(_soundNumber) + " is missing.", "PlayEffect");
        return;
    }
    _lastVoice = audio->Play(*clip, _effectVolume, false);
}

void SoundController::FadeMusic(float to) {
    if (!_inGameMusic || !SoundOn()) return;
    // Only one fade may drive the volume. The new one starts from the current level: a run that
    // stops when the music has reached 0.15 fades from 0.15 to 0 in the same 0.7 seconds.
    Engine::Tweens::Kill(_inGameMusic.get());
    Engine::Ref<Engine::AudioSource> music = _inGameMusic;
    Engine::Tweens::Value([music] { return music ? music->volume() : 0.0f; },
                          [music](float volume) {
                              if (music) music->SetVolume(volume);
                          },
                          to, MusicFadeSeconds)
        .SetTarget(_inGameMusic.get());
}

} // namespace Game::Scripts
