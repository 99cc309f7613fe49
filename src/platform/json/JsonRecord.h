#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

namespace Engine {

namespace JsonDetail {
struct FieldProbe {
    template <class T> void operator()(const char*, T&) const {}
};
} // namespace JsonDetail

/// A record mapped to JSON by field name: a static Fields(self, field) that calls field(name, member)
/// for every mapped member, in the order they are written. Self is the record or a const record:
///
///     template <class Self, class Field> static void Fields(Self& self, Field&& field) {
///         field("id", self.id);
///         field("minClientVersion", self.minClientVersion);
///     }
///
/// Member types: bool, int, std::int64_t, float, double, std::string, enums (as their integer),
/// Json (any value, kept as is), std::optional<T> (null reads as empty; empty writes null),
/// std::vector<T> and nested records.
template <class T>
concept JsonRecord = requires(T& record, JsonDetail::FieldProbe probe) {
    T::Fields(record, probe);
};

/// Fills the record from a JSON map by field name. Absent fields keep their values, members the
/// record does not declare are ignored, and a field whose value cannot be read as its type keeps
/// its value; its path ("settings.id", "Keyframes[2].Time") is appended to outMismatched when given.
/// A list is taken only whole: one unreadable element leaves the list field as it was.
/// Returns false, with the record untouched, when json is not a map.
template <JsonRecord R>
[[nodiscard]] bool FromJson(const Json& json, R& record, std::vector<std::string>* outMismatched = nullptr);

/// The record as a JSON map holding every field, in the order Fields lists them. Floats are written
/// with their shortest text (ShortestDouble); a non-finite number is written as null.
template <JsonRecord R> Json ToJson(const R& record);

// ---- implementation ----

namespace JsonDetail {

using Mismatches = std::vector<std::string>;

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class> inline constexpr bool Unsupported = false;

template <class T> bool Read(const Json& json, T& out, const std::string& path, Mismatches* mismatched);

template <JsonRecord R>
void ReadFields(const Json& json, R& record, const std::string& prefix, Mismatches* mismatched) {
    R::Fields(record, [&](const char* name, auto& member) {
        auto found = json.find(name);
        if (found == json.end()) return;
        std::string path = prefix.empty() ? std::string(name) : prefix + "." + name;
        if (!Read(*found, member, path, mismatched) && mismatched) mismatched->push_back(path);
    });
}

template <class T> bool ReadList(const Json& json, T& out, const std::string& path, Mismatches* mismatched) {
    if (!json.is_array()) return false;
    T items;
    Mismatches inner;
    for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type item{};
        if (!Read(json[i], item, path + "[" + std::to_string(i) + "]", &inner)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    if (mismatched) mismatched->insert(mismatched->end(), inner.begin(), inner.end());
    return true;
}

template <class T> bool Read(const Json& json, T& out, const std::string& path, Mismatches* mismatched) {
    if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return TryGetBool(json, out);
    } else if constexpr (std::is_same_v<T, int>) {
        return TryGetInt(json, out);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return TryGetLong(json, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return TryGetFloat(json, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return TryGetDouble(json, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TryGetString(json, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::int64_t raw = 0;
        if (!TryGetLong(json, raw) || !std::in_range<std::underlying_type_t<T>>(raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        auto inner = out.value_or(typename T::value_type{});
        if (!Read(json, inner, path, mismatched)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        return ReadList(json, out, path, mismatched);
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) return false;
        ReadFields(json, out, path, mismatched);
        return true;
    } else {
        static_assert(Unsupported<T>, "this member type cannot be mapped to JSON");
    }
}

template <class T> Json Write(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return ShortestDouble(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& item : value)
            list.push_back(Write<typename T::value_type>(item));
        return list;
    } else if constexpr (JsonRecord<T>) {
        Json map = Json::object();
        T::Fields(value, [&map](const char* name, const auto& member) { map[name] = Write(member); });
        return map;
    } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                         std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return Json(value);
    } else {
        static_assert(Unsupported<T>, "this member type cannot be mapped to JSON");
    }
}

} // namespace JsonDetail

template <JsonRecord R>
[[nodiscard]] bool FromJson(const Json& json, R& record, std::vector<std::string>* outMismatched) {
    if (!json.is_object()) return false;
    JsonDetail::ReadFields(json, record, {}, outMismatched);
    return true;
}

template <JsonRecord R> Json ToJson(const R& record) {
    return JsonDetail::Write(record);
}

} // namespace Engine
