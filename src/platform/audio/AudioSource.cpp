/*
 * Turns a source's settings into plays on the audio system and keeps the voices it gets back, one
 * for the clip and a list for the one-shots. Volume and mute are folded into one loudness when a
 * sound starts, and pushed to the held voices again when either changes. Going live may start the
 * clip; ceasing to be live stops everything.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::AudioSource);

namespace Engine {

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.get()) return;
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Stop(_voice);
    _clip = clip;
}

float AudioSource::volume() const {
    // Clamped on reading too, since Fields exposes the raw member, which need not have passed
    // through SetVolume.
    return std::clamp(_volume, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return false;
    return audio->IsPlaying(_voice) ||
           std::any_of(_oneShots.begin(), _oneShots.end(),
                       [audio](const OneShot& s) { return audio->IsPlaying(s.voice); });
}

void AudioSource::Play() {
    if (!CanPlay(_clip.get(), "Play")) return;
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return;
    // The old play must end before its voice is overwritten, or it would sound on with nothing
    // left to stop it.
    audio->Stop(_voice);
    _voice = audio->Play(*_clip, Loudness(1), _loop);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanPlay(clip, "PlayOneShot")) return;
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return;
    // Dropping finished one-shots here keeps the list from growing with every play.
    std::erase_if(_oneShots, [audio](const OneShot& s) { return !audio->IsPlaying(s.voice); });
    // The scale is kept beside the voice so ApplyVolume can work the loudness out again: volume
    // 0.5 at scale 0.8 gives 0.4. It may exceed 1; the mixer volume is capped later.
    const float scale = std::max(volumeScale, 0.0f);
    _oneShots.push_back({audio->Play(*clip, Loudness(scale), false), scale});
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Instance()) {
        audio->Stop(_voice);
        for (const OneShot& s : _oneShots)
            audio->Stop(s.voice);
    }
    _voice = {};
    _oneShots.clear();
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay(const AudioClip* clip, const char* what) const {
    const char* problem = !clip       ? "it has no clip"
                          : !IsLive() ? "it is disabled or its object inactive"
                                      : nullptr;
    if (!problem) return true;
    Debug::LogWarning(std::string("AudioSource.") + what + " on '" + gameObject()->name() + "': " + problem +
                      ".");
    return false;
}

float AudioSource::Loudness(float scale) const {
    return _mute ? 0.0f : volume() * scale;
}

void AudioSource::ApplyVolume() {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return;
    audio->SetVolume(_voice, Loudness(1));
    for (const OneShot& s : _oneShots)
        audio->SetVolume(s.voice, Loudness(s.scale));
}

} // namespace Engine
