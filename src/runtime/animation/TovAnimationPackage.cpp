/*
 * Plays a set of animators as one unit and reports a single completion once their completion
 * events have been counted up to the size of the set. Play subscribes to the animators and then
 * starts them; the last completion unsubscribes and raises onComplete, while Stop ends the run
 * through onStop instead. The subscribed lambdas capture this, so subscriptions belong to one
 * package object and are not copied with it.
 */
#include "runtime/animation/TovAnimationPackage.h"

namespace Tovane::Animation {

TovAnimationPackage::TovAnimationPackage(const TovAnimationPackage& other) : _animators(other._animators) {}

TovAnimationPackage& TovAnimationPackage::operator=(const TovAnimationPackage& other) {
    if (this == &other) return *this;
    // The subscribers of this package's own onComplete and onStop stay; only its run state is
    // reset.
    StopListening();
    _animators = other._animators;
    _completeActions.Clear();
    IsAnimating = false;
    _completedAnimationCount = 0;
    return *this;
}

TovAnimationPackage::~TovAnimationPackage() {
    StopListening();
}

TovAnimationPackage& TovAnimationPackage::Play() {
    _completedAnimationCount = 0;
    IsAnimating = true;
    // Subscribing before the loop lets a completion raised from inside an animator's Play be
    // counted.
    ListenToAnimators();
    for (const auto& animator : _animators)
        if (animator) animator->Play();
    return *this;
}

TovAnimationPackage& TovAnimationPackage::ToDefault() {
    for (const auto& animator : _animators) {
        if (!animator) continue;
        animator->ToDefault();
        animator->Stop();
    }
    // Unlike Stop, this raises no event and keeps the waiting OnComplete actions.
    IsAnimating = false;
    return *this;
}

TovAnimationPackage& TovAnimationPackage::Stop() {
    for (const auto& animator : _animators)
        if (animator) animator->Stop();
    IsAnimating = false;
    // Cleared before onStop is raised, so whatever a handler sets up through Play or OnComplete
    // survives.
    _completeActions.Clear();
    StopListening();
    onStop.Raise();
    return *this;
}

TovAnimationPackage& TovAnimationPackage::Pause() {
    for (const auto& animator : _animators)
        if (animator) animator->Pause();
    return *this;
}

TovAnimationPackage& TovAnimationPackage::OnComplete(std::function<void()> action) {
    if (action) _completeActions.Add(std::move(action));
    return *this;
}

void TovAnimationPackage::OnAnimationPartCompleted(TovAnimator*) {
    ++_completedAnimationCount;
    // With three animators, the counts 1 and 2 return here and 3 goes on.
    if (_completedAnimationCount != static_cast<int>(_animators.size())) return;
    IsAnimating = false;
    // Unsubscribing before the raise lets an onComplete handler call Play again without losing its
    // new subscriptions.
    StopListening();
    onComplete.Raise();
}

void TovAnimationPackage::ListenToAnimators() {
    StopListening();
    for (const auto& animator : _animators) {
        if (!animator) continue;
        TovAnimator* raw = animator.get();
        auto handle = raw->AllAnimationsCompleted.Add([this, raw] { OnAnimationPartCompleted(raw); });
        _listening.emplace_back(animator, handle);
    }
}

void TovAnimationPackage::StopListening() {
    for (auto& [animator, handle] : _listening)
        if (animator) animator->AllAnimationsCompleted.Remove(handle);
    _listening.clear();
}

} // namespace Tovane::Animation
