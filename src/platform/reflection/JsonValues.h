#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/curves/AnimationCurve.h"
#include "platform/json/Json.h"
#include "platform/math/Color.h"

namespace Engine::Reflection {

/// JSON forms of the plain field kinds, as files write them:
/// - numbers; an int must be a whole number in range; float and double also take the strings
///   "Infinity", "-Infinity" and "NaN" (JSON has no such numbers);
/// - vectors as arrays of 2, 3 or 4 numbers;
/// - a rotation as [x, y, z] Euler degrees (applied z, x, y) or a quaternion [x, y, z, w];
/// - a colour as [r, g, b] or [r, g, b, a] (alpha 1 when left out) or "#RRGGBB" / "#RRGGBBAA";
/// - a curve as {"Keyframes": [{"Time", "Value", "InTangent", "OutTangent", "TangentMode"}...],
///   "PreWrapMode", "PostWrapMode"} with the wrap modes as their numbers (0, 1, 2, 4, 8): every member
///   present and no other; time and value finite numbers, each key at a time of its own; tangents
///   floats as above. This is the one curve form, for data files and curve text alike.
/// Each read returns false with outError set and leaves out unchanged when the value does not fit.
bool ReadJsonValue(const Json& json, bool& out, std::string& outError);
bool ReadJsonValue(const Json& json, int& out, std::string& outError);
bool ReadJsonValue(const Json& json, std::int64_t& out, std::string& outError);
bool ReadJsonValue(const Json& json, float& out, std::string& outError);
bool ReadJsonValue(const Json& json, double& out, std::string& outError);
bool ReadJsonValue(const Json& json, std::string& out, std::string& outError);
bool ReadJsonValue(const Json& json, glm::vec2& out, std::string& outError);
bool ReadJsonValue(const Json& json, glm::vec3& out, std::string& outError);
bool ReadJsonValue(const Json& json, glm::vec4& out, std::string& outError);
bool ReadJsonValue(const Json& json, glm::quat& out, std::string& outError);
bool ReadJsonValue(const Json& json, Color& out, std::string& outError);
bool ReadJsonValue(const Json& json, AnimationCurve& out, std::string& outError);

/// The forms above; rotations as quaternions, colours as four numbers.
Json WriteJsonValue(bool value);
Json WriteJsonValue(int value);
Json WriteJsonValue(std::int64_t value);
Json WriteJsonValue(float value);
Json WriteJsonValue(double value);
Json WriteJsonValue(const std::string& value);
Json WriteJsonValue(glm::vec2 value);
Json WriteJsonValue(glm::vec3 value);
Json WriteJsonValue(glm::vec4 value);
Json WriteJsonValue(glm::quat value);
Json WriteJsonValue(Color value);
Json WriteJsonValue(const AnimationCurve& value);

} // namespace Engine::Reflection
