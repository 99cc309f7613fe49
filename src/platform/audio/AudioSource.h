#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"

namespace Engine {

/// Plays sounds on its object: its clip with Play, any clip over that with PlayOneShot. Volume and
/// mute apply at once to everything it plays; loop applies from the next Play. It stops when it
/// stops being live (disabled, its object deactivated or destroyed) and, with playOnAwake, plays its
/// clip each time it goes live. Without a running audio system nothing plays.
class AudioSource final : public Behaviour {
public:
    AudioClip* clip() const { return _clip.get(); }
    /// Stops the clip playing, if it is another one.
    void SetClip(AudioClip* clip);
    /// 0 to 1 (clamped), under the listener's volume; 1 at start.
    float volume() const;
    void SetVolume(float volume);
    /// A muted source goes on playing, silently.
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    /// True while its clip or one of its one-shots plays (a paused listener pauses, not ends, them).
    bool isPlaying() const;
    /// Plays the clip from the start (again, when it is playing). Refused (logged) while the source
    /// is not live or has no clip.
    void Play();
    /// Plays the clip once over whatever else plays, at volume() × volumeScale. Refused (logged)
    /// without a clip or while the source is not live.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    /// Stops the clip and the one-shots.
    void Stop();

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("clip", _clip);
        v("volume", _volume);
        v("mute", _mute);
        v("loop", _loop);
        v("playOnAwake", _playOnAwake);
    }

private:
    struct OneShot {
        AudioVoice voice;
        float scale;
    };

    bool CanPlay(const AudioClip* clip, const char* what) const;
    float Loudness(float scale) const;
    void ApplyVolume();

    Ref<AudioClip> _clip;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playOnAwake = true;
    AudioVoice _voice;
    std::vector<OneShot> _oneShots;
};

} // namespace Engine
