/*
 * Reads typed values out of JSON, converts between numbers and text, and parses JSON and plain
 * text without letting parse errors escape as exceptions. KindOf gives the classification that the
 * integer getters and ToText build on. The TryGet functions read a Json value, while the TryParse
 * functions read text. Both return false on a mismatch and write the result only on success.
 */
#include "platform/json/Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {
namespace {

constexpr std::string_view Blanks = " \t\n\v\f\r";
constexpr std::int64_t LongMax = std::numeric_limits<std::int64_t>::max();

// For "  42 " the first non-blank is at 2 and the last at 3, so two characters remain. Text that
// is all blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// from_chars without locale: the text must be one whole number, optionally signed.
template <class T> bool ParseNumber(std::string_view text, T& outValue) {
    text = Trim(text);
    std::string_view magnitude = text;
    if (!magnitude.empty() && (magnitude[0] == '+' || magnitude[0] == '-')) magnitude.remove_prefix(1);
    // Digits or a decimal point must follow the sign: this refuses "inf", "nan" and doubled signs.
    if (magnitude.empty() || !(std::isdigit(static_cast<unsigned char>(magnitude[0])) || magnitude[0] == '.'))
        return false;
    std::string_view number = text[0] == '+' ? magnitude : text; // from_chars takes '-' but not '+'
    T value{};
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character it can't use, so the end test refuses "12abc", and
    // "1.5" when T is an integer. A number outside T's range, such as 2147483648 for an int, comes
    // back as an error.
    if (error != std::errc() || end != number.data() + number.size()) return false;
    outValue = value;
    return true;
}

// Only text is folded, so the second argument must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    return true;
}

// "[json.exception.parse_error.101] parse error at line 1, column 27: ..." from "line" on, or what
// follows the bracketed prefix.
std::string ParserMessage(std::string_view what) {
    std::size_t at = what.find("line ");
    if (at == std::string_view::npos) {
        // An error without a position, such as "[json.exception.out_of_range.406] number overflow
        // parsing '1e999'", is cut after the bracket. With no bracket either, the whole message is
        // kept.
        at = what.find("] ");
        at = at == std::string_view::npos ? 0 : at + 2;
    }
    return std::string(what.substr(at));
}

} // namespace

JsonKind KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean:
        return JsonKind::Bool;
    case Json::value_t::number_integer:
        return JsonKind::Integer;
    case Json::value_t::number_unsigned:
        // An unsigned value counts as Integer only while it fits a signed 64-bit number:
        // 9223372036854775807 does, and the next one up is treated as Double.
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(LongMax) ? JsonKind::Integer
                                                                                 : JsonKind::Double;
    case Json::value_t::number_float:
        return JsonKind::Double;
    case Json::value_t::string:
        return JsonKind::String;
    case Json::value_t::array:
        return JsonKind::List;
    case Json::value_t::object:
        return JsonKind::Map;
    default:
        return JsonKind::Null;
    }
}

bool TryGetBool(const Json& value, bool& outValue) {
    if (!value.is_boolean()) return false;
    outValue = value.get<bool>();
    return true;
}

bool TryGetLong(const Json& value, std::int64_t& outValue) {
    if (KindOf(value) != JsonKind::Integer) return false;
    // KindOf has already turned away unsigned values above LongMax, so the cast keeps the value.
    outValue = value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                          : value.get<std::int64_t>();
    return true;
}

bool TryGetInt(const Json& value, int& outValue) {
    std::int64_t wide = 0;
    // The range check refuses 3000000000 instead of wrapping it. A value written as 5.0 fails
    // earlier, because its kind is Double.
    if (!TryGetLong(value, wide) || !std::in_range<int>(wide)) return false;
    outValue = static_cast<int>(wide);
    return true;
}

// Integers are accepted too; beyond 2^53 they may be rounded to the nearest double.
bool TryGetDouble(const Json& value, double& outValue) {
    if (!value.is_number()) return false;
    outValue = value.get<double>();
    return true;
}

bool TryGetFloat(const Json& value, float& outValue) {
    double wide = 0;
    if (!TryGetDouble(value, wide)) return false;
    // Past this a double no longer rounds to the largest float.
    const double limit = (2.0 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 127);
    // The limit lies halfway between the largest float and 2^128, and a tie there would round up
    // to infinity, hence >=. So 3.4028235e38 passes and 3.5e38 is refused, while an infinity or
    // NaN already in the value is passed on.
    if (std::isfinite(wide) && std::fabs(wide) >= limit) return false;
    outValue = static_cast<float>(wide);
    return true;
}

bool TryGetString(const Json& value, std::string& outValue) {
    if (!value.is_string()) return false;
    outValue = value.get_ref<const std::string&>();
    return true;
}

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3", and 1e20 gives
// "1e+20". The text may therefore not read back as exactly the same double.
std::string FormatDouble(double value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    // to_chars writes no terminating NUL, so the end pointer sets the length.
    return std::string(text, result.ptr);
}

// Goes through the shortest text that identifies the float. Widening 0.1f directly would give
// 0.10000000149011612; writing "0.1" and reading it as a double gives 0.1.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

// Strings come back without quotes and null as empty text, so the result is not always JSON. Lists
// and maps leave the switch and are written as compact JSON.
std::string ToText(const Json& value) {
    switch (KindOf(value)) {
    case JsonKind::Null:
        return {};
    case JsonKind::Bool:
        return value.get<bool>() ? "True" : "False";
    case JsonKind::Integer: {
        std::int64_t number = 0;
        return TryGetLong(value, number) ? std::to_string(number) : std::string();
    }
    case JsonKind::Double:
        return FormatDouble(value.get<double>());
    case JsonKind::String:
        return value.get_ref<const std::string&>();
    case JsonKind::List:
    case JsonKind::Map:
        break;
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Counts open brackets without checking that they pair up. A depth of exactly MaxJsonDepth passes,
// and one more is refused.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string. Brackets inside strings
            // are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero and make later nesting count too low,
            // but the parser rejects such text at that closer.
            --depth;
        }
    }
    return false;
}

bool TryParseJson(std::string_view text, Json& outValue, std::string* outError) {
    auto fail = [outError](std::string why) {
        if (outError) *outError = std::move(why);
        return false;
    };
    // The reader takes a NUL byte for the end of the text; valid JSON never holds a raw one.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return fail("a NUL byte at offset " + std::to_string(nul));
    // Runs before the parse, so text nested too deeply is refused before a value is built from it.
    if (NestsTooDeep(text)) return fail("nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    try {
        // If parse throws, the assignment does not happen and outValue keeps its old value.
        outValue = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) { // a syntax error, or a number out of range
        return fail(ParserMessage(error.what()));
    }
    return true;
}

bool TryParseInt(std::string_view text, int& outValue) {
    return ParseNumber(text, outValue);
}

bool TryParseLong(std::string_view text, std::int64_t& outValue) {
    return ParseNumber(text, outValue);
}

// A magnitude too large for a float, such as "1e39", is refused rather than read as infinity.
bool TryParseFloat(std::string_view text, float& outValue) {
    return ParseNumber(text, outValue);
}

bool TryParseDouble(std::string_view text, double& outValue) {
    return ParseNumber(text, outValue);
}

// Accepts " TRUE " and the "True" and "False" that ToText writes, but not "1" or "yes".
bool TryParseBool(std::string_view text, bool& outValue) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) {
        outValue = true;
    } else if (EqualsIgnoringCase(text, "false")) {
        outValue = false;
    } else {
        return false;
    }
    return true;
}

} // namespace Engine
