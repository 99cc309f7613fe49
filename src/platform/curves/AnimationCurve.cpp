/*
 * Keeps keys in strictly increasing time order and evaluates the curve between them. Keys enter
 * only through AddKey, which holds that order; the binary searches and the division by a segment's
 * span depend on it. Evaluate settles the cases of few keys and NaN, then WrapTime brings the time
 * into the key range and EvaluateInRange blends the two keys around it.
 */
#include "platform/curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"

namespace Engine {
namespace {

bool IsBefore(const Keyframe& key, float time) {
    return key.time < time;
}

/// time folded into [0, span].
float Repeat(float time, float span) {
    // floor rather than truncation folds negative times upwards: -1 over a span of 4 gives -1 + 4
    // = 3. The clamp catches rounding just outside the range.
    return std::clamp(time - std::floor(time / span) * span, 0.0f, span);
}

/// time mirrored back and forth over [0, span].
float PingPong(float time, float span) {
    // With span 4, time 5 stays 5 in the doubled cycle of 8, and 4 - |5 - 4| = 3, one unit back
    // from the end.
    return span - std::fabs(Repeat(time, 2 * span) - span);
}

bool IsValidIndex(int index, int count, const char* operation) {
    if (index >= 0 && index < count) return true;
    Debug::LogError(std::string("AnimationCurve.") + operation + ": key index " + std::to_string(index) +
                    " is out of range (" + std::to_string(count) + " keys)");
    return false;
}

} // namespace

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    for (const Keyframe& key : keys)
        AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0, tangent), Keyframe(timeEnd, valueEnd, tangent, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time, IsBefore);
    // lower_bound stops at the first key not before this time, so a duplicate can only be here.
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (!IsValidIndex(index, length(), "MoveKey")) return -1;
    Keyframe moved = key;
    const float oldTime = _keys[static_cast<std::size_t>(index)].time;
    _keys.erase(_keys.begin() + index);
    const bool taken =
        std::any_of(_keys.begin(), _keys.end(), [&](const Keyframe& k) { return k.time == key.time; });
    // The key is already erased, so it cannot clash with itself, and its old time is free for
    // AddKey to accept.
    if (taken || !std::isfinite(key.time)) moved.time = oldTime;
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    if (!IsValidIndex(index, length(), "RemoveKey")) return;
    _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (_keys.size() == 1) return _keys.front().value;
    if (std::isnan(time)) return time; // not hidden behind a plausible value
    return EvaluateInRange(WrapTime(time));
}

float AnimationCurve::WrapTime(float time) const {
    const float first = _keys.front().time;
    const float last = _keys.back().time;
    WrapMode mode;
    if (time < first)
        mode = preWrapMode;
    else if (time > last)
        mode = postWrapMode;
    else
        return time;
    if (std::isinf(time)) return std::clamp(time, first, last); // no place in a cycle
    switch (mode) {
    case WrapMode::Loop:
        // A whole number of cycles past the end lands on the first key: over keys from 0 to 4,
        // time 8 gives 0, while time 4 itself is in range and stays 4.
        return first + Repeat(time - first, last - first);
    case WrapMode::PingPong:
        return first + PingPong(time - first, last - first);
    default:
        return std::clamp(time, first, last);
    }
}

float AnimationCurve::EvaluateInRange(float time) const {
    // The segment [a, b] with a.time <= time < b.time; the last segment also takes its end point.
    auto right = std::upper_bound(_keys.begin() + 1, _keys.end() - 1, time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    // The search skips the first and last keys, so both neighbours exist even at the ends; this
    // needs at least two keys.
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    if (time >= b.time) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are slopes per unit of time, while t runs from 0 to 1, hence the factor span. Flat
    // keys (0, 0) and (2, 4) at time 0.5 give t = 0.25, a weight of 0.15625 for b and the value
    // 0.625.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * a.outTangent * span +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * b.inTangent * span;
}

} // namespace Engine
