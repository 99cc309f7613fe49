#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace Engine {

class Object;

/// How a looping tween starts each loop: from the beginning, or back and forth.
enum class LoopType { Restart, Yoyo };

/// A handle to a running tween (or sequence). Copies name the same tween; a handle whose tween has
/// completed or been killed reads as inactive and every call on it does nothing, also after its
/// storage was reused. A tween starts playing on the frame it is made and advances in the engine's
/// PostUpdate by the frame's scaled time (or real time, see SetUpdate). It captures its start value
/// when it starts (after its delay), and is killed when it completes. Main thread only.
class Tween {
public:
    /// An inactive handle.
    Tween() = default;

    /// The easing curve (default DefaultEase; Linear for sequences).
    Tween SetEase(Ease ease) const;
    /// Seconds to wait before starting, in the tween's time base. Refused once started or sequenced.
    Tween SetDelay(float seconds) const;
    /// Plays count loops (-1: forever). Refused once started or sequenced; a sequence plays a
    /// tween looping forever once.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// True: real (unscaled) time, running while Time::timeScale is 0. False (default): scaled time.
    Tween SetUpdate(bool ignoreTimeScale) const;
    /// The object under which Kill/Complete/IsTweening by target find it (default: the object the
    /// tween drives). Once the target is destroyed the tween stops silently. Null unbinds.
    Tween SetTarget(Object* target) const;
    /// Called once, when the tween starts (after its delay).
    Tween OnStart(std::function<void()> callback) const;
    /// Called after every change of the value.
    Tween OnUpdate(std::function<void()> callback) const;
    /// Called once at the end (for a tween inside a sequence: at the end of each pass). By then the
    /// tween is no longer active.
    Tween OnComplete(std::function<void()> callback) const;

    /// Stops the tween. With complete, a finite tween first jumps to its end and calls OnComplete;
    /// a tween looping forever has no end and is stopped where it is. Refused inside a sequence.
    void Kill(bool complete = false) const;
    /// Jumps to the end, calls OnComplete and stops. Does nothing for a tween looping forever.
    void Complete() const;
    /// Holds the tween where it is until Play.
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds from the start (delay included) to the end; negative when looping forever.
    float Duration() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    Tween(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0; // 0 never names a tween
};

} // namespace Engine
