#pragma once
#include <vector>

namespace Engine {

/// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent on either
/// side of a segment makes that segment a step that holds the left key's value.
struct Keyframe {
    Keyframe() = default;
    Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    /// Editor tangent mode; stored and copied, not used by evaluation.
    int tangentMode = 0;

    bool operator==(const Keyframe&) const = default;
};

/// What a curve does before its first key (pre) and after its last key (post). The numbers are
/// the ones stored in curve data. Every mode other than Loop and PingPong holds the end value.
enum class WrapMode {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

/// A curve of keys kept sorted by time, evaluated as cubic Hermite segments between keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are added one by one as by AddKey (sorted; a second key at the same time is dropped).
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when both times are
    /// equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An S-shaped ease with flat tangents at both ends; one key when both times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// The same value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// Inserts the key in time order and returns its index; -1 (nothing added) when a key already sits
    /// at that time or the time is not finite.
    int AddKey(const Keyframe& key);
    /// Replaces the key at index and re-sorts; when another key sits at key.time the old time is kept.
    /// Returns the key's new index, or -1 (logged) for a bad index.
    int MoveKey(int index, const Keyframe& key);
    /// Removes the key at index; a bad index is logged and ignored.
    void RemoveKey(int index);

    /// Number of keys.
    int length() const { return static_cast<int>(_keys.size()); }
    const std::vector<Keyframe>& keys() const { return _keys; }
    const Keyframe& operator[](int index) const { return _keys[static_cast<std::size_t>(index)]; }

    /// The curve's value at time; 0 without keys. Outside the key range the wrap modes apply; an
    /// infinite time holds the end value on its side whatever the mode; a NaN time gives NaN (with two
    /// keys or more).
    float Evaluate(float time) const;

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

private:
    float WrapTime(float time) const;
    float EvaluateInRange(float time) const;

    std::vector<Keyframe> _keys;
};

} // namespace Engine
