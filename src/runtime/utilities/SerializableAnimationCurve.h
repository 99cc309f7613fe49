#pragma once
#include <vector>

#include "platform/curves/AnimationCurve.h"

namespace TovGenerics::Utilities {

/// One curve key as the curve text stores it, field for field from the engine's key.
struct SerializableKeyframe {
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
    float Time = 0;
    int TangentMode = 0;

    static SerializableKeyframe From(const Engine::Keyframe& key);
    Engine::Keyframe ToKeyframe() const;
};

/// A whole curve as the curve text stores it: every key in order and both wrap modes.
struct SerializableAnimationCurve {
    std::vector<SerializableKeyframe> Keyframes;
    Engine::WrapMode PreWrapMode = Engine::WrapMode::ClampForever;
    Engine::WrapMode PostWrapMode = Engine::WrapMode::ClampForever;

    static SerializableAnimationCurve From(const Engine::AnimationCurve& curve);
    /// A new curve: the keys added in order, then both wrap modes.
    Engine::AnimationCurve ToAnimationCurve() const;
};

} // namespace TovGenerics::Utilities
