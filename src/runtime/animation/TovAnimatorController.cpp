/*
 * Runs one named package at a time and turns its completion into the controller's own onComplete.
 * Animate decides between starting at once and the override policy; Play looks the package up,
 * subscribes to it and starts it, and either OnPackageCompleted or Stop ends that subscription.
 * The last played name is kept after both, which lets later calls find the same package again.
 */
#include "runtime/animation/TovAnimatorController.h"

#include "platform/reflection/Reflect.h"

TOV_ENUM(Tovane::Animation::AnimationOverrideType,
         {"Override", Tovane::Animation::AnimationOverrideType::Override},
         {"SetDefaultNOverride", Tovane::Animation::AnimationOverrideType::SetDefaultNOverride},
         {"Ignore", Tovane::Animation::AnimationOverrideType::Ignore},
         {"Stack", Tovane::Animation::AnimationOverrideType::Stack},
         {"Queue", Tovane::Animation::AnimationOverrideType::Queue});
TOV_COMPONENT(Tovane::Animation::TovAnimatorController);

namespace Tovane::Animation {

TovAnimatorController& TovAnimatorController::Animate(const std::string& key) {
    if (!_isAnimating) return Play(key);
    switch (OverrideType) {
    case AnimationOverrideType::Override:
        return Override(key);
    case AnimationOverrideType::SetDefaultNOverride:
        return SetDefaultNOverride(key);
    // The requested key is dropped, not remembered, and the running animation goes on.
    case AnimationOverrideType::Ignore:
    case AnimationOverrideType::Stack:
    case AnimationOverrideType::Queue:
        break;
    }
    return *this;
}

TovAnimatorController& TovAnimatorController::Override(const std::string& key) {
    // Stop clears the waiting OnComplete actions, so an action meant for the new animation has to
    // be added after this call.
    Stop();
    return Play(key);
}

TovAnimatorController& TovAnimatorController::SetDefaultNOverride(const std::string& key) {
    Stop();
    // Stop leaves _playingAnimation as it was, so this still finds the package that was just
    // stopped.
    TovAnimationPackage* package = PackageOf(_playingAnimation, "SetDefaultNOverride");
    if (!package) return *this;
    // The package stops every animator right after sending it to its default state, so it never
    // completes again by itself: waiting for that completion would never play key.
    package->ToDefault();
    return Play(key);
}

TovAnimatorController& TovAnimatorController::Play(const std::string& key) {
    TovAnimationPackage* package = PackageOf(key, "Play");
    // Returning before any state changes means an unknown key leaves the running animation and its
    // subscription alone.
    if (!package) return *this;
    // Play does not stop the earlier package; it only ceases to hear its completion.
    StopListening();
    _playingAnimation = key;
    _isAnimating = true;
    // A plain pointer, so the package must stay in place for as long as the subscription lasts.
    _listenedPackage = package;
    _listenHandle = package->onComplete.Add([this] { OnPackageCompleted(); });
    package->Play();
    return *this;
}

void TovAnimatorController::Stop() {
    TovAnimationPackage* package = PackageOf(_playingAnimation, "Stop");
    // There is no check of _isAnimating: stopping an idle controller raises onStop again as long
    // as the last name is found.
    if (!package) return;
    StopListening();
    _isAnimating = false;
    _completeActions.Clear();
    package->Stop();
    onStop.Raise();
}

void TovAnimatorController::Pause() {
    // _isAnimating stays true while paused, so Animate still follows OverrideType.
    if (TovAnimationPackage* package = PackageOf(_playingAnimation, "Pause")) package->Pause();
}

TovAnimatorController& TovAnimatorController::OnComplete(std::function<void()> action) {
    if (action) _completeActions.Add(std::move(action));
    return *this;
}

void TovAnimatorController::OnDestroy() {
    // The subscribed lambda captures this and must not outlive the controller.
    StopListening();
    _completeActions.Clear();
}

TovAnimationPackage* TovAnimatorController::PackageOf(std::string_view key, std::string_view caller) {
    TovAnimationPackage* package = Animations.Find(key);
    if (!package) Log.Error("No animation named '" + std::string(key) + "'.", caller);
    return package;
}

void TovAnimatorController::OnPackageCompleted() {
    StopListening();
    // Cleared before the raise, so an onComplete handler that calls Animate gets a plain Play and
    // not the override policy.
    _isAnimating = false;
    onComplete.Raise();
}

void TovAnimatorController::StopListening() {
    // The pointer is non-null only while subscribed, which makes repeated calls harmless.
    if (_listenedPackage) _listenedPackage->onComplete.Remove(_listenHandle);
    _listenedPackage = nullptr;
}

} // namespace Tovane::Animation
