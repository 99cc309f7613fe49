/*
 * Converts curves to JSON text and back through the engine's reflection layer, keeping no state
 * between calls.
 */
#include "runtime/utilities/AnimationCurveSerialization.h"

#include "platform/json/Json.h"
#include "platform/reflection/JsonValues.h"

namespace TovGenerics::Utilities::AnimationCurveSerialization {

std::string Serialize(const Engine::AnimationCurve& curve) {
    return Engine::Reflection::WriteJsonValue(curve).dump();
}

std::optional<Engine::AnimationCurve> ToAnimationCurve(std::string_view text) {
    Engine::Json json;
    Engine::AnimationCurve curve;
    std::string error;
    // The reader runs only after a successful parse; its error text is dropped, so callers get
    // just nullopt.
    if (!Engine::TryParseJson(text, json) || !Engine::Reflection::ReadJsonValue(json, curve, error))
        return std::nullopt;
    return curve;
}

} // namespace TovGenerics::Utilities::AnimationCurveSerialization
