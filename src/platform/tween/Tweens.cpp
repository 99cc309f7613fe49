/*
 * Builds tweens and looks existing ones up by target. A factory gets a fresh state of the right
 * kind from the manager, binds what it drives and packs the end value into a vec4; Ready then sets
 * the duration and returns the handle. The start value is not read here but when the tween starts,
 * unless the caller passes one. A failed precondition yields an empty handle, and the lookups
 * answer 0 or false when there is no manager.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TweenManager.h"

namespace Engine {
namespace {

void BindOwner(TweenState& s, Object* owner) {
    // A colour or volume target that is not an Object arrives here as null. The has flags are then
    // left alone, so the tween is not taken for one whose object was destroyed.
    if (!owner) return;
    s.owner = owner;
    s.hasOwner = true;
    s.target = owner;
    s.hasTarget = true;
}

TweenState* ForTransform(TweenKind kind, Transform* transform, const char* what) {
    // Tested before a state is created, so that a bad call leaves no half-filled tween in the
    // manager.
    if (!transform) {
        Debug::LogError(std::string("Tweens::") + what + ": the transform is null.");
        return nullptr;
    }
    TweenState* s = TweenManager::CreateInRunning(kind);
    if (!s) return nullptr;
    s->transform = transform;
    BindOwner(*s, transform);
    return s;
}

Tween Ready(TweenState* s, glm::vec4 to, float duration) {
    if (!s) return {};
    s->to = to;
    // A negative duration becomes 0, which the timeline treats as already at the end, so the tween
    // writes its end value on its first step after the delay.
    s->duration = std::max(0.0f, duration);
    return TweenManager::HandleOf(*s);
}

Tween Rotation(Transform* transform, glm::vec3 degrees, float duration, RotateMode mode, bool local,
               const char* what) {
    TweenState* s = ForTransform(TweenKind::Rotate, transform, what);
    if (!s) return {};
    s->rotateMode = mode;
    s->localSpace = local;
    // The end value must match how the timeline reads it for the mode. As a quaternion, 720
    // degrees about one axis is the same orientation as 0, so Fast cannot make whole turns; the
    // other modes keep the degrees and can.
    if (mode == RotateMode::Fast) {
        glm::quat q = Quaternion::Euler(degrees);
        return Ready(s, {q.x, q.y, q.z, q.w}, duration);
    }
    return Ready(s, glm::vec4(degrees, 0.0f), duration);
}

using Getter = std::function<glm::vec4()>;
using Setter = std::function<void(glm::vec4)>;

Tween ValueTween(Getter get, Setter set, glm::vec4 to, float duration) {
    TweenState* s = TweenManager::CreateInRunning(TweenKind::Value);
    if (!s) return {};
    // The getter is called when the tween starts, not here, so what both functions capture must
    // still exist then, and for the setter until the tween ends.
    s->get = std::move(get);
    s->set = std::move(set);
    return Ready(s, to, duration);
}

Tween FromToTween(glm::vec4 from, glm::vec4 to, float duration, Setter set) {
    TweenState* s = TweenManager::CreateInRunning(TweenKind::Value);
    if (!s) return {};
    s->from = from;
    // Makes the start step keep from; without it the timeline would call the getter, which is not
    // set here.
    s->fromGiven = true;
    s->set = std::move(set);
    return Ready(s, to, duration);
}

// Callers test before wrapping their functions, because the wrapping lambda would make a non-empty
// std::function even around an empty one.
bool Present(bool has, const char* what) {
    if (!has) Debug::LogError(std::string("Tweens::Value: the ") + what + " is empty.");
    return has;
}

} // namespace

Tween Tweens::Move(Transform* transform, glm::vec3 to, float duration, bool snapping) {
    TweenState* s = ForTransform(TweenKind::Move, transform, "Move");
    if (s) s->snapping = snapping;
    return Ready(s, glm::vec4(to, 0.0f), duration);
}

Tween Tweens::MoveLocal(Transform* transform, glm::vec3 to, float duration, bool snapping) {
    TweenState* s = ForTransform(TweenKind::MoveLocal, transform, "MoveLocal");
    if (s) s->snapping = snapping;
    return Ready(s, glm::vec4(to, 0.0f), duration);
}

Tween Tweens::MoveLocalY(Transform* transform, float to, float duration) {
    // The single number travels in x, where the timeline also puts the captured y.
    return Ready(ForTransform(TweenKind::MoveLocalY, transform, "MoveLocalY"), glm::vec4(to, 0, 0, 0),
                 duration);
}

Tween Tweens::Scale(Transform* transform, glm::vec3 to, float duration) {
    return Ready(ForTransform(TweenKind::Scale, transform, "Scale"), glm::vec4(to, 0.0f), duration);
}

Tween Tweens::Scale(Transform* transform, float to, float duration) {
    return Scale(transform, glm::vec3(to), duration);
}

Tween Tweens::Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    return Rotation(transform, eulerDegrees, duration, mode, false, "Rotate");
}

Tween Tweens::RotateLocal(Transform* transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    return Rotation(transform, eulerDegrees, duration, mode, true, "RotateLocal");
}

Tween Tweens::RotateAdd(Transform* transform, glm::vec3 byDegrees, float duration) {
    // The degrees are relative to the start rotation: by 90 about y, halfway through a linear
    // ease, is the start turned by 45 about its own y.
    return Rotation(transform, byDegrees, duration, RotateMode::LocalAxisAdd, true, "RotateAdd");
}

Tween Tweens::Fade(IColorTarget& target, float alpha, float duration) {
    TweenState* s = TweenManager::CreateInRunning(TweenKind::Fade);
    if (!s) return {};
    s->colour = &target;
    // The interface does not derive from Object, so the cast asks the implementer at run time. If
    // it is none, the state still holds its address, and the caller must keep it alive or bind its
    // owner.
    BindOwner(*s, dynamic_cast<Object*>(&target));
    return Ready(s, glm::vec4(alpha, 0, 0, 0), duration);
}

Tween Tweens::ColorTo(IColorTarget& target, Color to, float duration) {
    TweenState* s = TweenManager::CreateInRunning(TweenKind::ColorTo);
    if (!s) return {};
    s->colour = &target;
    BindOwner(*s, dynamic_cast<Object*>(&target));
    return Ready(s, to.ToVec4(), duration);
}

Tween Tweens::Volume(IVolumeTarget& target, float to, float duration) {
    TweenState* s = TweenManager::CreateInRunning(TweenKind::Volume);
    if (!s) return {};
    s->volume = &target;
    BindOwner(*s, dynamic_cast<Object*>(&target));
    return Ready(s, glm::vec4(to, 0, 0, 0), duration);
}

Tween Tweens::Value(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    if (!Present(getter && setter, "getter or setter")) return {};
    // Numbers, vectors and colours share one vec4 state: the lambdas pack what the getter returns
    // and unpack what the setter receives.
    return ValueTween([get = std::move(getter)] { return glm::vec4(get(), 0, 0, 0); },
                      [set = std::move(setter)](glm::vec4 v) { set(v.x); }, glm::vec4(to, 0, 0, 0), duration);
}

Tween Tweens::Value(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
                    float duration) {
    if (!Present(getter && setter, "getter or setter")) return {};
    return ValueTween([get = std::move(getter)] { return glm::vec4(get(), 0.0f); },
                      [set = std::move(setter)](glm::vec4 v) { set(glm::vec3(v)); }, glm::vec4(to, 0.0f),
                      duration);
}

Tween Tweens::Value(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration) {
    if (!Present(getter && setter, "getter or setter")) return {};
    return ValueTween([get = std::move(getter)] { return get().ToVec4(); },
                      [set = std::move(setter)](glm::vec4 v) { set(Color::FromVec4(v)); }, to.ToVec4(),
                      duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    if (!Present(static_cast<bool>(setter), "setter")) return {};
    return FromToTween(glm::vec4(from, 0, 0, 0), glm::vec4(to, 0, 0, 0), duration,
                       [set = std::move(setter)](glm::vec4 v) { set(v.x); });
}

Tween Tweens::Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter) {
    if (!Present(static_cast<bool>(setter), "setter")) return {};
    return FromToTween(glm::vec4(from, 0.0f), glm::vec4(to, 0.0f), duration,
                       [set = std::move(setter)](glm::vec4 v) { set(glm::vec3(v)); });
}

Tween Tweens::Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    if (!Present(static_cast<bool>(setter), "setter")) return {};
    return FromToTween(from.ToVec4(), to.ToVec4(), duration,
                       [set = std::move(setter)](glm::vec4 v) { set(Color::FromVec4(v)); });
}

Sequence Tweens::CreateSequence() {
    // Ready is skipped because a sequence is not given an end value or a duration; its length
    // comes from its body.
    TweenState* s = TweenManager::CreateInRunning(TweenKind::Sequence);
    return s ? Sequence(TweenManager::HandleOf(*s)) : Sequence();
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* manager = TweenManager::Get();
    // With no manager there is nothing to stop, so the answer is a quiet 0 and not a logged error.
    return manager ? manager->KillTarget(target, complete) : 0;
}

int Tweens::Complete(const Object* target) {
    TweenManager* manager = TweenManager::Get();
    return manager ? manager->CompleteTarget(target) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* manager = TweenManager::Get();
    return manager && manager->IsTweening(target);
}

void Tweens::KillAll() {
    if (TweenManager* manager = TweenManager::Get()) manager->KillAll();
}

int Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Get();
    return manager ? manager->ActiveCount() : 0;
}

} // namespace Engine
