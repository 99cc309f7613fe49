#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "runtime/animation/TovAnimationDictionary.h"
#include "runtime/events/PendingActions.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Animation {

/// What Animate does while an animation runs.
enum class AnimationOverrideType {
    Override = 0,
    SetDefaultNOverride = 1,
    Ignore = 2,
    Stack = 3,
    Queue = 4,
};

/// Plays named animation packages. It is animating from a Play until the package completes or is
/// stopped.
class TovAnimatorController : public Engine::Behaviour {
public:
    AnimationOverrideType OverrideType = AnimationOverrideType::Override;
    TovAnimationDictionary Animations;
    /// Raised when the playing package completes.
    Engine::Event<> onComplete;
    /// Raised by Stop.
    Engine::Event<> onStop;

    /// Plays key, or, while animating, does what OverrideType says (Ignore, Stack and Queue: nothing).
    TovAnimatorController& Animate(const std::string& key);
    /// Stop, then Play(key).
    TovAnimatorController& Override(const std::string& key);
    /// Stops, sends the last played package to its default state, then plays key.
    TovAnimatorController& SetDefaultNOverride(const std::string& key);
    /// Remembers key as the playing animation and plays its package.
    TovAnimatorController& Play(const std::string& key);
    /// Stops the playing package, drops the waiting OnComplete actions, raises onStop.
    void Stop();
    void Pause();
    /// Runs action once at the next completion; a Stop before it drops it.
    TovAnimatorController& OnComplete(std::function<void()> action);
    /// Requests pile up nowhere: both do nothing.
    void Stack() {}
    void Queue() {}

    bool IsAnimating() const { return _isAnimating; }
    const std::string& PlayingAnimation() const { return _playingAnimation; }

    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("OverrideType", OverrideType);
        v("Animations", Animations);
    }

    Logging::TovLog Log{"TovAnimatorController", Logging::DebugLevels::Error};

private:
    /// The package of key; null (logged) when Animations has none.
    TovAnimationPackage* PackageOf(std::string_view key, std::string_view caller);
    void OnPackageCompleted();
    void StopListening();

    std::string _playingAnimation;
    bool _isAnimating = false;
    TovGenerics::Utilities::PendingActions<> _completeActions{onComplete};
    TovAnimationPackage* _listenedPackage = nullptr;
    Engine::Event<>::Handle _listenHandle = 0;
};

} // namespace Tovane::Animation
