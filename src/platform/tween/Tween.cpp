/*
 * Carries out calls on a tween handle by looking up the live TweenState behind it and changing
 * that state. The lookup is repeated on every call and a null result turns the call into a no-op,
 * so a handle may outlive its tween. Setters return the same handle for chaining. Stopping goes
 * through TweenManager, which runs the completion callback and refuses tweens that belong to a
 * sequence.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTimeline.h"

namespace Engine {
namespace {

TweenState* Live(const Tween& tween) {
    return TweenManager::FindLive(tween);
}

// Delay and loops shape the timeline a sequence has laid out, so they are fixed once set in motion.
bool IsLocked(const TweenState& s, const char* what) {
    // elapsed is checked as well as started, because time already runs during the delay, before
    // the tween starts.
    if (!s.started && s.elapsed == 0 && s.parent == kNoSlot) return false;
    Debug::LogWarning(std::string("A tween's ") + what +
                      " cannot change once it has started or is in a sequence.");
    return true;
}

} // namespace

Tween Tween::SetEase(Ease ease) const {
    if (TweenState* s = Live(*this)) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenState* s = Live(*this);
    if (s && !IsLocked(*s, "delay")) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    TweenState* s = Live(*this);
    if (!s || IsLocked(*s, "loops")) return *this;
    // Any negative count is stored as -1, meaning forever, and 0 becomes 1, so a tween plays at
    // least once.
    s->loops = count < 0 ? -1 : std::max(count, 1);
    s->loopType = type;
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
    if (TweenState* s = Live(*this)) s->realTime = ignoreTimeScale;
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (TweenState* s = Live(*this)) {
        s->target = target;
        // Records that a target was set, so that one destroyed later can be told from none at all.
        s->hasTarget = target != nullptr;
    }
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    if (TweenState* s = Live(*this)) s->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenState* s = Live(*this)) s->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenState* s = Live(*this)) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenState* s = Live(*this)) TweenManager::Get()->Kill(*s, complete);
}

void Tween::Complete() const {
    if (TweenState* s = Live(*this)) TweenManager::Get()->Complete(*s);
}

void Tween::Pause() const {
    // Update skips a root tween while this is false, so elapsed stands still and Play resumes from
    // the same point.
    if (TweenState* s = Live(*this)) s->playing = false;
}

void Tween::Play() const {
    if (TweenState* s = Live(*this)) s->playing = true;
}

bool Tween::IsActive() const {
    return Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    TweenState* s = Live(*this);
    return s && s->playing;
}

float Tween::Duration() const {
    TweenState* s = Live(*this);
    if (!s) return 0.0f;
    // -1 stands for no end, while an inactive handle gives 0.
    return s->loops < 0 ? -1.0f : static_cast<float>(TotalSpan(*s));
}

} // namespace Engine
