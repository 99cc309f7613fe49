#include "runtime/utilities/AnimationCurveSerialization.h"

#include <cmath>
#include <limits>

#include "platform/json/Json.h"
#include "runtime/utilities/SerializableAnimationCurve.h"

namespace TovGenerics::Utilities::AnimationCurveSerialization {
namespace {

using Engine::Json;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

Json WriteFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Engine::ShortestDouble(value);
}

bool ReadFiniteFloat(const Json& value, float& out) {
    double number;
    if (!Engine::TryGetDouble(value, number) || !std::isfinite(number)) return false;
    if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadTangent(const Json& value, float& out) {
    double number;
    if (Engine::TryGetDouble(value, number)) {
        if (std::fabs(number) > std::numeric_limits<float>::max())
            out = number > 0 ? kInfinity : -kInfinity;
        else
            out = static_cast<float>(number);
        return true;
    }
    std::string text;
    if (!Engine::TryGetString(value, text)) return false;
    if (text == "Infinity")
        out = kInfinity;
    else if (text == "-Infinity")
        out = -kInfinity;
    else if (text == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else
        return false;
    return true;
}

bool ReadWrapMode(const Json& value, Engine::WrapMode& out) {
    int number;
    if (!Engine::TryGetInt(value, number)) return false;
    switch (static_cast<Engine::WrapMode>(number)) {
    case Engine::WrapMode::Default:
    case Engine::WrapMode::Once:
    case Engine::WrapMode::Loop:
    case Engine::WrapMode::PingPong:
    case Engine::WrapMode::ClampForever:
        out = static_cast<Engine::WrapMode>(number);
        return true;
    }
    return false;
}

/// The member's value, or null when the object lacks it.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

bool ReadKeyframe(const Json& object, SerializableKeyframe& out) {
    if (!object.is_object()) return false;
    const Json* value = Member(object, "Value");
    const Json* inTangent = Member(object, "InTangent");
    const Json* outTangent = Member(object, "OutTangent");
    const Json* time = Member(object, "Time");
    const Json* tangentMode = Member(object, "TangentMode");
    return value && inTangent && outTangent && time && tangentMode && ReadFiniteFloat(*value, out.Value) &&
           ReadTangent(*inTangent, out.InTangent) && ReadTangent(*outTangent, out.OutTangent) &&
           ReadFiniteFloat(*time, out.Time) && Engine::TryGetInt(*tangentMode, out.TangentMode);
}

bool ReadCurve(const Json& root, SerializableAnimationCurve& out) {
    if (!root.is_object()) return false;
    const Json* keyframes = Member(root, "Keyframes");
    const Json* preWrapMode = Member(root, "PreWrapMode");
    const Json* postWrapMode = Member(root, "PostWrapMode");
    if (!keyframes || !keyframes->is_array() || !preWrapMode || !postWrapMode) return false;
    for (const Json& entry : *keyframes)
        if (!ReadKeyframe(entry, out.Keyframes.emplace_back())) return false;
    return ReadWrapMode(*preWrapMode, out.PreWrapMode) && ReadWrapMode(*postWrapMode, out.PostWrapMode);
}

} // namespace

std::string Serialize(const Engine::AnimationCurve& curve) {
    const SerializableAnimationCurve record = SerializableAnimationCurve::From(curve);
    Json keyframes = Json::array();
    for (const SerializableKeyframe& key : record.Keyframes) {
        Json entry = Json::object();
        entry["Value"] = WriteFloat(key.Value);
        entry["InTangent"] = WriteFloat(key.InTangent);
        entry["OutTangent"] = WriteFloat(key.OutTangent);
        entry["Time"] = WriteFloat(key.Time);
        entry["TangentMode"] = key.TangentMode;
        keyframes.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["Keyframes"] = std::move(keyframes);
    root["PreWrapMode"] = static_cast<int>(record.PreWrapMode);
    root["PostWrapMode"] = static_cast<int>(record.PostWrapMode);
    return root.dump();
}

std::optional<Engine::AnimationCurve> ToAnimationCurve(std::string_view text) {
    Json root;
    SerializableAnimationCurve record;
    if (!Engine::TryParseJson(text, root) || !ReadCurve(root, record)) return std::nullopt;
    return record.ToAnimationCurve();
}

} // namespace TovGenerics::Utilities::AnimationCurveSerialization
