/*
 * Forwards each call to the audio system of the moment, looked up afresh, so the component keeps
 * no state of its own and all listeners share one pause and one master volume.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::AudioListener);

namespace Engine {

bool AudioListener::pause() {
    const AudioSystem* audio = AudioSystem::Instance();
    return audio && audio->paused();
}

void AudioListener::SetPause(bool pause) {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->SetPaused(pause);
}

float AudioListener::volume() {
    const AudioSystem* audio = AudioSystem::Instance();
    return audio ? audio->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->SetMasterVolume(volume);
}

} // namespace Engine
