#pragma once
#include <string>

#include "platform/core/Object.h"

struct Mix_Chunk;

namespace Engine {

/// A sound, an asset loaded from a WAV file (`<path>.wav`, through Resources). With the audio
/// device open it is decoded once into the device's format; loaded while no device is open it keeps
/// only its length and plays silently. Owned by Resources like every asset.
class AudioClip final : public Object {
public:
    /// Takes the chunk (may be null); length in seconds.
    AudioClip(std::string name, Mix_Chunk* chunk, float length);
    ~AudioClip() override;

    /// Seconds.
    float length() const { return _length; }
    /// The decoded sound, or null when no device was open at load time.
    Mix_Chunk* chunk() const { return _chunk; }

protected:
    void DestroyNow() override { delete this; }

private:
    Mix_Chunk* _chunk;
    float _length;
};

/// The extension of sound files.
inline constexpr const char* kAudioClipExtension = ".wav";

/// Reads a WAV file; null after logging one error that names the file. A file cut short is refused.
Object* LoadAudioClipFile(const std::string& file);

} // namespace Engine
