#pragma once
#include "platform/core/Behaviour.h"

namespace Engine {

/// Where the game hears from (a scene's camera carries one), and the switches for all sound: the
/// pause and the master volume. They belong to the running engine's audio system and start
/// unpaused at full volume with every engine; without one they read so and setting them does
/// nothing.
class AudioListener final : public Behaviour {
public:
    /// Pausing holds every sound where it is; sounds started while paused start paused.
    static bool pause();
    static void SetPause(bool pause);
    /// 0 to 1 (clamped), scaling every sound.
    static float volume();
    static void SetVolume(float volume);
};

} // namespace Engine
