#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/curves/AnimationCurve.h"

namespace TovGenerics::Utilities::AnimationCurveSerialization {

// The text form of a curve, used to deliver curves through remote settings: the engine's curve form
// (Engine::Reflection::ReadJsonValue), one compact JSON object
//   {"Keyframes":[{"Value":..,"InTangent":..,"OutTangent":..,"Time":..,"TangentMode":..},..],
//    "PreWrapMode":..,"PostWrapMode":..}
// with the members in that order and the wrap modes as their stored numbers. JSON has no infinity,
// so non-finite tangents are written as the strings "Infinity", "-Infinity" and "NaN".

/// The curve's text form (every key in order, then both wrap modes).
std::string Serialize(const Engine::AnimationCurve& curve);

/// The curve the text describes, or none (nothing logged) when it is not that form: malformed
/// JSON, a missing, unknown or mistyped member, an unknown wrap mode, a time or value that is not a
/// finite number, a tangent beyond the float range, or two keys at one time.
std::optional<Engine::AnimationCurve> ToAnimationCurve(std::string_view text);

} // namespace TovGenerics::Utilities::AnimationCurveSerialization
