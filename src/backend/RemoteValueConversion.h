#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/json/Json.h"

namespace Tovane::GameMaster::RemoteValueConversion {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

/// A number as the integer type I: reals round to the nearest, ties to even; false out of range.
template <class I> bool ToInteger(const Engine::Json& value, I& out) {
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    }
    std::int64_t whole = 0;
    if (Engine::TryGetLong(value, whole)) {
        if (!std::in_range<I>(whole)) return false;
        out = static_cast<I>(whole);
        return true;
    }
    double real = 0;
    if (!Engine::TryGetDouble(value, real)) return false;
    double rounded = std::nearbyint(real);
    // The upper limit as a double is 2^63 or 2^31 exactly; values at or above it do not fit.
    if (!(rounded >= static_cast<double>(std::numeric_limits<I>::min()) &&
          rounded < -static_cast<double>(std::numeric_limits<I>::min())))
        return false;
    out = static_cast<I>(rounded);
    return true;
}

/// Converts a JSON value to T the way values of a remote list are converted: between numbers,
/// texts and booleans (a text is parsed, a number or boolean written as its text form, a boolean is
/// 1 or 0, a number is true unless 0). T is bool, int, std::int64_t, float, double, std::string,
/// Engine::Json (any value, kept as it is) or std::optional of one of these (which alone holds
/// null). Lists, maps and null convert to nothing else; false then, outValue untouched.
template <class T> bool TryConvert(const Engine::Json& value, T& outValue) {
    if constexpr (std::is_same_v<T, Engine::Json>) {
        outValue = value;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            outValue.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!TryConvert(value, inner)) return false;
        outValue = std::move(inner);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string() && !value.is_number() && !value.is_boolean()) return false;
        outValue = Engine::ToText(value);
        return true;
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if constexpr (std::is_same_v<T, bool>) return Engine::TryParseBool(text, outValue);
        if constexpr (std::is_same_v<T, int>) return Engine::TryParseInt(text, outValue);
        if constexpr (std::is_same_v<T, std::int64_t>) return Engine::TryParseLong(text, outValue);
        if constexpr (std::is_same_v<T, float>) return Engine::TryParseFloat(text, outValue);
        if constexpr (std::is_same_v<T, double>) return Engine::TryParseDouble(text, outValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        double number = 0;
        if (value.is_boolean()) return Engine::TryGetBool(value, outValue);
        if (!Engine::TryGetDouble(value, number)) return false;
        outValue = number != 0;
        return true;
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
        return ToInteger(value, outValue);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        double number = 0;
        if (value.is_boolean())
            number = value.get<bool>() ? 1 : 0;
        else if (!Engine::TryGetDouble(value, number))
            return false;
        outValue = static_cast<T>(number);
        return true;
    } else {
        static_assert(std::is_same_v<T, void>, "remote lists convert to bool, numbers, strings or Json");
    }
    return false;
}

} // namespace Tovane::GameMaster::RemoteValueConversion
