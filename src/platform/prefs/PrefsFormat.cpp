#include "platform/prefs/PrefsFormat.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "platform/json/Json.h"

namespace Engine {
namespace {

constexpr const char* KindNames[] = {"int", "float", "string", "bool", "long"};
static_assert(std::size(KindNames) == std::variant_size_v<PrefValue>);

Json EncodeFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return ShortestDouble(value);
}

bool Read(const Json& stored, float& outValue) {
    if (TryGetFloat(stored, outValue)) return true;
    const float infinity = std::numeric_limits<float>::infinity();
    if (stored == "NaN")
        outValue = std::numeric_limits<float>::quiet_NaN();
    else if (stored == "Infinity")
        outValue = infinity;
    else if (stored == "-Infinity")
        outValue = -infinity;
    else
        return false;
    return true;
}
bool Read(const Json& stored, int& outValue) {
    return TryGetInt(stored, outValue);
}
bool Read(const Json& stored, std::string& outValue) {
    return TryGetString(stored, outValue);
}
bool Read(const Json& stored, bool& outValue) {
    return TryGetBool(stored, outValue);
}
bool Read(const Json& stored, std::int64_t& outValue) {
    return TryGetLong(stored, outValue);
}

Json EncodeValue(const PrefValue& value) {
    Json stored = std::visit(
        [](const auto& v) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                return EncodeFloat(v);
            else
                return v;
        },
        value);
    return Json{{KindNames[value.index()], std::move(stored)}};
}

template <std::size_t Index = 0>
bool DecodeValue(std::string_view kind, const Json& stored, PrefValue& outValue) {
    if constexpr (Index == std::variant_size_v<PrefValue>) {
        return false;
    } else {
        if (kind != KindNames[Index]) return DecodeValue<Index + 1>(kind, stored, outValue);
        std::variant_alternative_t<Index, PrefValue> value{};
        if (!Read(stored, value)) return false;
        outValue.emplace<Index>(std::move(value));
        return true;
    }
}

} // namespace

std::string EncodePrefs(const PrefMap& values) {
    Json root = Json::object();
    for (const auto& [key, value] : values)
        root[key] = EncodeValue(value);
    return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

bool DecodePrefs(std::string_view text, PrefMap& outValues, std::string& outError) {
    Json root;
    if (!TryParseJson(text, root)) {
        outError = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        outError = "not a JSON map";
        return false;
    }
    PrefMap values;
    for (const auto& [key, entry] : root.items()) {
        PrefValue value;
        if (!entry.is_object() || entry.size() != 1 ||
            !DecodeValue(entry.begin().key(), entry.front(), value)) {
            outError = "the entry \"" + key + "\" is not one value of a known kind";
            return false;
        }
        values.insert_or_assign(key, std::move(value));
    }
    outValues = std::move(values);
    return true;
}

} // namespace Engine
