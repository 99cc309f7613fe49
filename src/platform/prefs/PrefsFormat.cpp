#include "platform/prefs/PrefsFormat.h"

#include <charconv>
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

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

/// Only ASCII texts are written directly; others go through the JSON library, which mends bad UTF-8.
bool AllAscii(const PrefMap& values) {
    for (const auto& [key, value] : values) {
        if (!IsAscii(key)) return false;
        if (const std::string* text = std::get_if<std::string>(&value); text && !IsAscii(*text)) return false;
    }
    return true;
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

template <class T> void AppendNumber(std::string& out, T value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        AppendQuoted(out, std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    const std::size_t start = out.size();
    AppendNumber(out, ShortestDouble(value));
    // A number without a point or exponent reads back as an integer, which loses -0.
    if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void AppendValue(std::string& out, const PrefValue& value) {
    out += "{\n\t\t";
    AppendQuoted(out, KindNames[value.index()]);
    out += ": ";
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                AppendFloat(out, v);
            else if constexpr (std::is_same_v<T, std::string>)
                AppendQuoted(out, v);
            else if constexpr (std::is_same_v<T, bool>)
                out += v ? "true" : "false";
            else
                AppendNumber(out, v);
        },
        value);
    out += "\n\t}";
}

} // namespace

void EncodePrefs(const PrefMap& values, std::string& out) {
    out.clear();
    if (!AllAscii(values)) {
        Json root = Json::object();
        for (const auto& [key, value] : values)
            root[key] = EncodeValue(value);
        out = root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
        return;
    }
    // Written directly, in the library's layout: saves come in play, and a tree of values would be
    // built and dropped for each.
    if (values.empty()) {
        out = "{}\n";
        return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "\t" : ",\n\t";
        first = false;
        AppendQuoted(out, key);
        out += ": ";
        AppendValue(out, value);
    }
    out += "\n}\n";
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
