#include "platform/audio/AudioClip.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/assets/AssetKinds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"

namespace Engine {
namespace {

const AssetKindRegistration audioClipKind{
    AssetKind{kAudioClipExtension, &LoadAudioClipFile, &Object::DestroyImmediate}};

float Seconds(Uint32 bytes, int frequency, Uint16 format, int channels) {
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return bytesPerFrame > 0 && frequency > 0
               ? static_cast<float>(static_cast<double>(bytes) / bytesPerFrame / frequency)
               : 0.0f;
}

/// Without a device there is nothing to decode into: read the file only to check it and time it.
bool ReadLengthOnly(const std::string& file, float& outLength) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) return false;
    outLength = Seconds(bytes, spec.freq, spec.format, spec.channels);
    SDL_FreeWAV(buffer);
    return true;
}

} // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float length)
    : Object(std::move(name)), _chunk(chunk), _length(length) {}

AudioClip::~AudioClip() {
    Mix_FreeChunk(_chunk);
}

Object* LoadAudioClipFile(const std::string& file) {
    // By default SDL plays what is there of a file cut short; a damaged asset should be an error.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    const std::string name = std::filesystem::path(file).stem().string();
    // A clip is converted to the device's format as it loads.
    if (AudioSystem* audio = AudioSystem::Instance()) audio->EnsureDevice();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels)) {
        if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str()))
            return new AudioClip(name, chunk, Seconds(chunk->alen, frequency, format, channels));
    } else if (float length = 0; ReadLengthOnly(file, length)) {
        return new AudioClip(name, nullptr, length);
    }
    Debug::LogError(file + ": not a readable WAV sound (" + SDL_GetError() + ").");
    return nullptr;
}

} // namespace Engine
