#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {

/// Process-wide, so a voice kept from an earlier engine never matches a new play.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool TryOpen(std::string& outError) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        outError = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        outError = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Opens the device on the driver named, through the hint that wins over the environment's; the hint is
// taken back afterwards so the next engine chooses again.
bool TryOpenOn(const char* driver, std::string& outError) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool opened = TryOpen(outError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

// ALSA (and sndio, which goes through it here) prints its complaints straight to stderr when asked to
// open a device on a machine without a sound card, so those drivers are not asked there.
bool ReachesTheSoundCardDirectly(std::string_view driver) {
    return driver == "alsa" || driver == "sndio";
}

bool HasSoundCard() {
    std::error_code error;
    return std::filesystem::exists("/dev/snd", error);
}

// Whether the driver starts and lists an output device (-1: it cannot tell). Starting a driver and
// listing its devices print nothing; opening one can.
bool HasOutputDevice(const char* driver) {
    if (ReachesTheSoundCardDirectly(driver) && !HasSoundCard()) return false;
    if (SDL_AudioInit(driver) != 0) return false;
    const int devices = SDL_GetNumAudioDevices(0);
    SDL_AudioQuit();
    return devices != 0;
}

// SDL's own choice without a hint: the first driver that starts, "disk" (which writes a file) and
// "dummy" only on demand.
bool IsChosenOnDemandOnly(std::string_view driver) {
    return driver == "disk" || driver == "dummy";
}

} // namespace

void AudioSystem::EnsureDevice() {
    if (_deviceTried) return;
    _deviceTried = true;
    OpenDevice();
    if (_driver.empty()) return;
    Mix_AllocateChannels(kChannels);
    Mix_MasterVolume(MixVolume(_masterVolume));
}

AudioSystem::~AudioSystem() {
    if (_driver.empty()) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Instance() {
    return Loop::Exists() ? Loop::Instance().audio() : nullptr;
}

void AudioSystem::OpenDevice() {
    if (const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER); asked && *asked) {
        std::string error;
        if (TryOpen(error))
            _driver = SDL_GetCurrentAudioDriver();
        else
            Debug::LogWarning("Audio: the driver '" + std::string(asked) + "' did not open (" + error +
                              "); the game runs without sound.");
        return;
    }
    std::string failures;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* driver = SDL_GetAudioDriver(i);
        if (IsChosenOnDemandOnly(driver) || !HasOutputDevice(driver)) continue;
        std::string error;
        if (TryOpenOn(driver, error)) {
            _driver = SDL_GetCurrentAudioDriver();
            return;
        }
        failures += (failures.empty() ? "" : "; ") + std::string(driver) + ": " + error;
    }
    std::string dummyError;
    if (TryOpenOn("dummy", dummyError)) {
        _driver = SDL_GetCurrentAudioDriver();
        // A device that would not open is worth a warning; having none is the normal case of a server,
        // and the program's output is its own.
        if (!failures.empty())
            Debug::LogWarning("Audio: no audio device opened (" + failures +
                              "); sound goes to the silent dummy driver.");
    } else {
        Debug::LogWarning("Audio: no audio device (" + (failures.empty() ? "none found" : failures) +
                          "; dummy driver: " + dummyError + "); the game runs without sound.");
    }
}

AudioVoice AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
    int channel = -1;
    if (hasDevice()) {
        if (!clip.chunk()) return {};
        channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return {};
        Mix_Volume(channel, MixVolume(volume));
        if (_paused) Mix_Pause(channel);
    } else {
        channel = FreeSilentChannel();
        if (channel < 0) return {};
        const double length = loop ? std::numeric_limits<double>::infinity() : clip.length();
        Channel& silent = _channels[static_cast<std::size_t>(channel)];
        silent.endsAt = Time::realtimeSinceStartup + length;
        silent.leftWhenPaused = length;
    }
    const std::uint64_t serial = NextSerial();
    _channels[static_cast<std::size_t>(channel)].serial = serial;
    return {channel, serial};
}

bool AudioSystem::Owns(AudioVoice voice) const {
    return voice.channel >= 0 && voice.channel < kChannels && voice.serial != 0 &&
           _channels[static_cast<std::size_t>(voice.channel)].serial == voice.serial;
}

bool AudioSystem::IsPlaying(AudioVoice voice) const {
    if (!Owns(voice)) return false;
    if (!_driver.empty()) return Mix_Playing(voice.channel) != 0;
    return !SilentChannelEnded(_channels[static_cast<std::size_t>(voice.channel)]);
}

void AudioSystem::Stop(AudioVoice voice) {
    if (!Owns(voice)) return;
    _channels[static_cast<std::size_t>(voice.channel)].serial = 0;
    if (!_driver.empty()) Mix_HaltChannel(voice.channel);
}

void AudioSystem::SetVolume(AudioVoice voice, float volume) {
    if (Owns(voice) && !_driver.empty()) Mix_Volume(voice.channel, MixVolume(volume));
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (!_driver.empty()) {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
        return;
    }
    const double now = Time::realtimeSinceStartup;
    for (Channel& channel : _channels) {
        if (paused)
            channel.leftWhenPaused = channel.endsAt - now;
        else
            channel.endsAt = now + channel.leftWhenPaused;
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!_driver.empty()) Mix_MasterVolume(MixVolume(_masterVolume));
}

bool AudioSystem::SilentChannelEnded(const Channel& channel) const {
    return _paused ? channel.leftWhenPaused <= 0 : Time::realtimeSinceStartup >= channel.endsAt;
}

int AudioSystem::FreeSilentChannel() const {
    for (int i = 0; i < kChannels; ++i) {
        const Channel& channel = _channels[static_cast<std::size_t>(i)];
        if (channel.serial == 0 || SilentChannelEnded(channel)) return i;
    }
    return -1;
}

} // namespace Engine
