/*
 * Turns a tween's elapsed time into a value on the thing it drives. GotoElapsed is the entry: it
 * waits out the delay, captures the start value once, then either finds the loop and eased
 * progress for Apply to write, or hands the time to MoveSequence. A sequence moves its children by
 * calling GotoElapsed on them, so nesting works by recursion. Callbacks run in the middle of this
 * and may kill the tween, which is why alive is tested again after them.
 */
#include "platform/tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TweenTargets.h"

namespace Engine {
namespace {

struct LoopPoint {
    std::int64_t loop;
    double fraction;
};

// Which loop `time` (seconds after the delay) falls in and how far through it; a loop boundary
// counts as the end of the loop before it, and the end of the last loop holds.
LoopPoint Locate(double time, double length, int loops) {
    // A zero length cannot be divided by, so such a tween counts as finished: with 3 loops it
    // stands at the end of loop 2.
    if (length <= 0) return {loops > 0 ? loops - 1 : 0, 1.0};
    double cycles = time / length;
    double nearest = std::round(cycles);
    // Summed frame times rarely hit a boundary exactly. Within the epsilon the count is made
    // whole, so that the equality test below sees the boundary.
    if (std::abs(cycles - nearest) * length < kTweenTimeEpsilon) cycles = nearest;
    if (cycles <= 0) return {0, 0.0};
    if (loops > 0 && cycles >= loops) return {loops - 1, 1.0};
    double whole = std::floor(cycles);
    // With length 2 and 3 loops, time 4 gives 2 whole cycles and so the end of loop 1, while time
    // 5 gives loop 2 at 0.5.
    if (whole == cycles) return {static_cast<std::int64_t>(whole) - 1, 1.0};
    return {static_cast<std::int64_t>(whole), cycles - whole};
}

bool IsForward(const TweenState& s, std::int64_t loop) {
    return s.loopType == LoopType::Restart || loop % 2 == 0;
}

float Progress(const TweenState& s, LoopPoint p) {
    // Reversal comes before easing, so a backward loop retraces the same curve: a quarter into
    // loop 1 is eased as 0.75.
    double f = IsForward(s, p.loop) ? p.fraction : 1.0 - p.fraction;
    return Evaluate(s.ease, static_cast<float>(f));
}

glm::vec4 FromQuat(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

glm::quat ToQuat(glm::vec4 v) {
    return {v.w, v.x, v.y, v.z};
}

glm::vec3 Snapped(glm::vec3 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}

glm::quat CurrentRotation(const TweenState& s) {
    return s.localSpace ? s.transform->localRotation() : s.transform->rotation();
}

void CaptureStart(TweenState& s) {
    switch (s.kind) {
    case TweenKind::Move:
        s.from = glm::vec4(s.transform->position(), 0.0f);
        break;
    case TweenKind::MoveLocal:
        s.from = glm::vec4(s.transform->localPosition(), 0.0f);
        break;
    case TweenKind::MoveLocalY:
        s.from.x = s.transform->localPosition().y;
        break;
    case TweenKind::Scale:
        s.from = glm::vec4(s.transform->localScale(), 0.0f);
        break;
    case TweenKind::Rotate:
        // This mode keeps Euler angles because slerp takes the shorter way round and would lose
        // whole turns.
        if (s.rotateMode == RotateMode::FastBeyond360)
            s.from = glm::vec4(Quaternion::EulerAngles(CurrentRotation(s)), 0.0f);
        else
            s.from = FromQuat(CurrentRotation(s));
        break;
    case TweenKind::Fade:
        s.from.x = s.colour->GetColor().a;
        break;
    case TweenKind::ColorTo:
        s.from = s.colour->GetColor().ToVec4();
        break;
    case TweenKind::Volume:
        s.from.x = s.volume->GetVolume();
        break;
    case TweenKind::Value:
        if (!s.fromGiven) s.from = s.get();
        break;
    case TweenKind::Sequence:
        break;
    }
}

glm::quat RotationAt(const TweenState& s, float e) {
    switch (s.rotateMode) {
    case RotateMode::Fast:
        // Here from and to hold quaternions. In the other modes to holds Euler degrees, so it must
        // be filled in to suit the mode.
        return glm::slerp(ToQuat(s.from), ToQuat(s.to), e);
    case RotateMode::FastBeyond360:
        return Quaternion::Euler(glm::mix(glm::vec3(s.from), glm::vec3(s.to), e));
    case RotateMode::WorldAxisAdd:
        // Multiplying on the left turns about the outer axes, on the right (next case) about the
        // object's own.
        return Quaternion::Euler(glm::vec3(s.to) * e) * ToQuat(s.from);
    case RotateMode::LocalAxisAdd:
        return ToQuat(s.from) * Quaternion::Euler(glm::vec3(s.to) * e);
    }
    return ToQuat(s.from);
}

// e is the eased progress: 0 at the start value, 1 at the end value, beyond for overshooting eases.
void Apply(TweenState& s, float e) {
    // At 1 the end value itself: from + (to - from) can miss it by a rounding step.
    glm::vec4 value = e == 1.0f ? s.to : s.from + (s.to - s.from) * e;
    switch (s.kind) {
    case TweenKind::Move:
        s.transform->SetPosition(s.snapping ? Snapped(value) : glm::vec3(value));
        break;
    case TweenKind::MoveLocal:
        s.transform->SetLocalPosition(s.snapping ? Snapped(value) : glm::vec3(value));
        break;
    case TweenKind::MoveLocalY: {
        glm::vec3 p = s.transform->localPosition();
        p.y = value.x;
        s.transform->SetLocalPosition(p);
        break;
    }
    case TweenKind::Scale:
        s.transform->SetLocalScale(glm::vec3(value));
        break;
    case TweenKind::Rotate:
        if (s.localSpace)
            s.transform->SetLocalRotation(RotationAt(s, e));
        else
            s.transform->SetRotation(RotationAt(s, e));
        break;
    case TweenKind::Fade:
        s.colour->SetColor(s.colour->GetColor().WithAlpha(value.x));
        break;
    case TweenKind::ColorTo:
        s.colour->SetColor(Color::FromVec4(value));
        break;
    case TweenKind::Volume:
        s.volume->SetVolume(value.x);
        break;
    case TweenKind::Value:
        s.set(value);
        break;
    case TweenKind::Sequence:
        break;
    }
}

void MoveChildrenForward(TweenState& seq, double to) {
    for (SequenceEntry& e : seq.entries) {
        // Entries still ahead stay unstarted, so a child captures its start value only when the
        // sequence reaches it, after earlier children may have moved the same object.
        if (to + kTweenTimeEpsilon < e.start) continue;
        if (!e.child) {
            if (e.passed) continue;
            e.passed = true;
            InvokeCallback(e.callback);
            if (!seq.alive) return;
            continue;
        }
        TweenState& child = *e.child;
        if (TargetLost(child)) continue;
        double local = std::clamp(to - e.start, 0.0, e.span);
        // A child already at this time is not applied again, so a finished child does not
        // overwrite later ones on the same object.
        if (!child.started || child.elapsed != local) GotoElapsed(child, local);
        if (!seq.alive) return;
        if (!e.passed && child.started && local + kTweenTimeEpsilon >= e.span) {
            e.passed = true;
            InvokeCallback(child.onComplete);
            if (!seq.alive) return;
        }
    }
}

void MoveChildrenBackward(TweenState& seq, double to) {
    // Undone in reverse order, so where two children drive the same value the earlier one's start
    // value is written last and remains.
    for (auto it = seq.entries.rbegin(); it != seq.entries.rend(); ++it) {
        SequenceEntry& e = *it;
        if (!e.child) {
            // Callback entries are not called on the way back, only armed for the next forward
            // pass.
            if (to <= e.start + kTweenTimeEpsilon) e.passed = false;
            continue;
        }
        TweenState& child = *e.child;
        if (!child.started || TargetLost(child)) continue;
        double local = std::clamp(to - e.start, 0.0, e.span);
        if (local + kTweenTimeEpsilon < e.span) e.passed = false;
        if (child.elapsed != local) GotoElapsed(child, local);
        if (!seq.alive) return;
    }
}

void MoveChildren(TweenState& seq, double to) {
    // Equal positions go forward, so a callback placed at 0 can fire again right after a rewind to
    // 0.
    if (to >= seq.passPosition)
        MoveChildrenForward(seq, to);
    else
        MoveChildrenBackward(seq, to);
    seq.passPosition = to;
}

// Children are played pass by pass: the rest of each finished pass first, then (restart) a rewind to
// the pass's start, so children see every boundary in order.
void MoveSequence(TweenState& seq, double time) {
    LoopPoint p = Locate(time, seq.body, seq.loops);
    double position = seq.body * Progress(seq, p);
    // With body 2 and linear restart loops, a jump from pass 0 to time 5 runs to 2 and back to 0
    // twice, then moves to 1.
    while (seq.passLoop < p.loop) {
        bool forward = IsForward(seq, seq.passLoop);
        MoveChildren(seq, forward ? seq.body : 0.0);
        if (!seq.alive) return;
        ++seq.passLoop;
        if (seq.loopType == LoopType::Restart) MoveChildren(seq, 0.0);
        if (!seq.alive) return;
    }
    MoveChildren(seq, position);
}

} // namespace

double TotalSpan(const TweenState& s) {
    if (s.loops < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops make 6.5.
    double length = s.kind == TweenKind::Sequence ? s.body : s.duration;
    return s.delay + std::max(length, 0.0) * s.loops;
}

bool TargetLost(const TweenState& s) {
    // The has flags separate a reference that was never bound from one that has gone empty; only
    // the second counts as lost.
    return (s.hasOwner && !s.owner) || (s.hasTarget && !s.target);
}

void GotoElapsed(TweenState& s, double elapsed) {
    // Stored before the early returns, so time also counts during the delay.
    s.elapsed = elapsed;
    if (TargetLost(s)) return;
    if (!s.started) {
        if (elapsed + kTweenTimeEpsilon < s.delay) return;
        s.started = true;
        CaptureStart(s);
        InvokeCallback(s.onStart);
        // The start callback may have destroyed the target (a scene load, say).
        if (!s.alive || TargetLost(s)) return;
    }
    double time = std::max(0.0, elapsed - s.delay);
    if (s.kind == TweenKind::Sequence) {
        MoveSequence(s, time);
    } else {
        Apply(s, Progress(s, Locate(time, s.duration, s.loops)));
    }
    if (!s.alive) return;
    InvokeCallback(s.onUpdate);
}

void InvokeCallback(std::function<void()>& callback) {
    if (!callback) return;
    // Run a moved-out copy: the callback may assign a new one to its tween while it runs.
    std::function<void()> running = std::move(callback);
    running();
    // Put back for the next call unless the callback set a successor. The slot is read after the
    // call, so the state holding it must not be freed while a callback runs.
    if (!callback) callback = std::move(running);
}

} // namespace Engine
