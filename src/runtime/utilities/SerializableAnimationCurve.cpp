/*
 * Converts animation curves and their keys between the engine's form and the plain stored form, in
 * both directions, carrying over every key in order along with both wrap modes.
 */
#include "runtime/utilities/SerializableAnimationCurve.h"

namespace TovGenerics::Utilities {

SerializableKeyframe SerializableKeyframe::From(const Engine::Keyframe& key) {
    // The values are assigned by position, so they must follow the struct's field order, with Time
    // fourth. A swap among the four floats would still compile.
    return {key.value, key.inTangent, key.outTangent, key.time, key.tangentMode};
}

Engine::Keyframe SerializableKeyframe::ToKeyframe() const {
    Engine::Keyframe key(Time, Value, InTangent, OutTangent);
    key.tangentMode = TangentMode;
    return key;
}

SerializableAnimationCurve SerializableAnimationCurve::From(const Engine::AnimationCurve& curve) {
    SerializableAnimationCurve result;
    result.Keyframes.reserve(curve.keys().size());
    for (const Engine::Keyframe& key : curve.keys())
        result.Keyframes.push_back(SerializableKeyframe::From(key));
    result.PreWrapMode = curve.preWrapMode;
    result.PostWrapMode = curve.postWrapMode;
    return result;
}

Engine::AnimationCurve SerializableAnimationCurve::ToAnimationCurve() const {
    Engine::AnimationCurve curve;
    for (const SerializableKeyframe& key : Keyframes)
        curve.AddKey(key.ToKeyframe());
    curve.preWrapMode = PreWrapMode;
    curve.postWrapMode = PostWrapMode;
    return curve;
}

} // namespace TovGenerics::Utilities
