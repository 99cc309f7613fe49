#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/EngineSystem.h"

namespace Engine {

class AudioClip;

/// One play of a clip: the channel it got and the serial of that play. It reads as stopped once the
/// channel has finished it, whatever the channel plays next.
struct AudioVoice {
    int channel = -1;
    std::uint64_t serial = 0;
};

/// The engine's audio, one per engine (a system of the frame loop): the output device and its
/// kChannels mixer channels, and the listener's pause and master volume. The device opens when
/// first needed (a clip loads, a sound plays, the device is asked about), so an engine that makes
/// no sound opens none; the destructor stops every sound and closes it.
///
/// The device: the driver SDL_AUDIODRIVER names when it is set; otherwise the first of SDL's drivers
/// (in SDL's order) that lists an output device and opens, and when none does, the dummy driver,
/// which plays in real time and makes no sound. Drivers that reach the sound card directly (ALSA) are
/// not tried on a machine without one, as opening them there fills stderr. Falling back to the dummy
/// driver is silent when there was no device, and one warning when one failed to open.
/// When no device opens the system runs without one: sounds are accepted and end after their
/// length on the engine's clock (Time::realtimeSinceStartup), silently, with one warning.
class AudioSystem final : public EngineSystem {
public:
    static constexpr int kChannels = 32;

    AudioSystem() = default;
    ~AudioSystem() override;
    const char* name() const override { return "the audio system"; }

    /// The running engine's audio system, or null.
    static AudioSystem* Instance();

    /// The SDL audio driver in use ("alsa", "dummy", ...); empty without a device.
    const std::string& driver() {
        EnsureDevice();
        return _driver;
    }
    bool hasDevice() { return !driver().empty(); }
    /// Opens the device unless that was tried already.
    void EnsureDevice();
    /// Asked before anything needs the device, none opens: clips are not decoded and sounds end on the
    /// engine's clock. For a game nobody hears that runs faster than real time.
    void StayWithoutDevice() { _deviceTried = true; }

    /// Starts the clip on a free channel at volume (0 to 1, under the master volume), over and over
    /// until stopped when loop. A sound started while paused starts paused. The voice reads as
    /// stopped when every channel is busy, or when the clip was loaded without the device that is
    /// now open.
    AudioVoice Play(const AudioClip& clip, float volume, bool loop);
    /// True from Play until the sound ends or is stopped; a paused sound is still playing.
    bool IsPlaying(AudioVoice voice) const;
    void Stop(AudioVoice voice);
    /// 0 to 1, at once.
    void SetVolume(AudioVoice voice, float volume);

    /// Pausing holds every sound where it is; false at start.
    bool paused() const { return _paused; }
    void SetPaused(bool paused);
    /// Scales every sound, 0 to 1 (clamped); 1 at start.
    float masterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);

private:
    /// What a channel plays: its serial, and without a device when it ends (seconds of the engine's
    /// clock; while paused, the seconds it has left).
    struct Channel {
        std::uint64_t serial = 0;
        double endsAt = 0;
        double leftWhenPaused = 0;
    };

    void OpenDevice();
    bool Owns(AudioVoice voice) const;
    bool SilentChannelEnded(const Channel& channel) const;
    int FreeSilentChannel() const;

    bool _deviceTried = false;
    std::string _driver;
    std::array<Channel, kChannels> _channels{};
    bool _paused = false;
    float _masterVolume = 1;
};

} // namespace Engine
