#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Tovane::Animation {

/// Base of the step animators a package plays together. An animator that reaches the end of its
/// steps (and does not loop) raises AllAnimationsCompleted, which its package counts.
class TovAnimator : public Engine::Behaviour {
public:
    /// The last step ended and the animator does not loop.
    Engine::Event<> AllAnimationsCompleted;
    /// A step ended.
    Engine::Event<> AnimationStepCompleted;

    /// Raises AllAnimationsCompleted when it has listeners.
    virtual void InvokeAllAnimationsCompleted();
    /// Plays the current step.
    virtual void Play() = 0;
    /// Plays the step at index (within the step list).
    virtual void PlayIndex(int index) = 0;
    /// Plays the current step without advancing the index at its end.
    virtual void PlayNextIndex() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Kills the running tweens without completing them.
    virtual void Stop() = 0;
    /// Stops and plays the default state.
    virtual void ToDefault() = 0;
};

} // namespace Tovane::Animation
