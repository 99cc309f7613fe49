#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "runtime/animation/TovAnimator.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::Animation {

/// A group of animators played together; it completes when every animator has completed once
/// since the last Play. A copy takes the animators, not the play in progress.
class TovAnimationPackage {
public:
    TovAnimationPackage() = default;
    TovAnimationPackage(const TovAnimationPackage& other);
    TovAnimationPackage& operator=(const TovAnimationPackage& other);
    ~TovAnimationPackage();

    /// Raised when every animator has completed.
    Engine::Event<> onComplete;
    /// Raised by Stop.
    Engine::Event<> onStop;
    bool IsAnimating = false;

    /// Counts from 0 again and plays every animator.
    TovAnimationPackage& Play();
    /// Sends every animator to its default state, then stops it.
    TovAnimationPackage& ToDefault();
    /// Stops every animator, drops the waiting OnComplete actions, then raises onStop.
    TovAnimationPackage& Stop();
    TovAnimationPackage& Pause();
    /// Runs action once at the next completion; a Stop before it drops it.
    TovAnimationPackage& OnComplete(std::function<void()> action);
    /// Counts one animator's completion; the last one raises onComplete.
    void OnAnimationPartCompleted(TovAnimator* animator);

    const std::vector<Engine::Ref<TovAnimator>>& Animators() const { return _animators; }
    std::vector<Engine::Ref<TovAnimator>>& Animators() { return _animators; }
    int CompletedAnimationCount() const { return _completedAnimationCount; }

    template <class V> void Fields(V& v) { v("_animators", _animators); }

private:
    void ListenToAnimators();
    void StopListening();

    std::vector<Engine::Ref<TovAnimator>> _animators;
    int _completedAnimationCount = 0;
    TovGenerics::Utilities::PendingActions<> _completeActions{onComplete};
    std::vector<std::pair<Engine::Ref<TovAnimator>, Engine::Event<>::Handle>> _listening;
};

} // namespace Tovane::Animation
