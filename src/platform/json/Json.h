#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

/// A JSON value. Maps keep their members in insertion order, so records are written field by field
/// in declaration order.
using Json = nlohmann::ordered_json;

/// The kinds of value the system reads. Integer: a number written without fraction or exponent that
/// fits a signed 64-bit integer; Double: any other number.
enum class JsonKind { Null, Bool, Integer, Double, String, List, Map };

/// The kind of a value; a value that no JSON text yields (binary, discarded) reads as Null.
JsonKind KindOf(const Json& value);

/// Typed reads: true and outValue set when the value can be read as that type, else false and
/// outValue untouched. An Integer reads as a double too; a Double never reads as an integer.
/// TryGetInt and TryGetFloat also refuse values outside their type's range.
[[nodiscard]] bool TryGetBool(const Json& value, bool& outValue);
[[nodiscard]] bool TryGetInt(const Json& value, int& outValue);
[[nodiscard]] bool TryGetLong(const Json& value, std::int64_t& outValue);
[[nodiscard]] bool TryGetFloat(const Json& value, float& outValue);
[[nodiscard]] bool TryGetDouble(const Json& value, double& outValue);
[[nodiscard]] bool TryGetString(const Json& value, std::string& outValue);

/// The value's text form: a string as is, an integer in plain decimal, a double as FormatDouble,
/// a bool "True"/"False", null as empty text, a list or map as compact JSON.
std::string ToText(const Json& value);

/// General format with up to 15 significant digits ("%.15g" in the C locale): "0.1", "1e+20".
std::string FormatDouble(double value);

/// The double written with the float's shortest decimal text (0.1f becomes 0.1, not
/// 0.100000001490116), so JSON stays readable and reading it back as a float gives the same float.
double ShortestDouble(float value);

/// How deep arrays and objects may nest in text the system reads: deeper text is refused, since
/// printing or walking such a value recurses once per level.
constexpr int MaxJsonDepth = 256;

/// Whether the JSON text nests arrays and objects deeper than MaxJsonDepth (strings skipped).
bool NestsTooDeep(std::string_view text);

/// Parses JSON text: the one entry for every reader of outside text. False, with outValue untouched,
/// for malformed text, text holding a NUL byte or text that nests too deep; outError, when given,
/// then says why ("line 3, column 7: ...", "a NUL byte at offset 12"). Never throws.
[[nodiscard]] bool TryParseJson(std::string_view text, Json& outValue, std::string* outError = nullptr);

/// Culture-invariant number and bool parsing as the remote settings read them. Leading and trailing
/// blanks are allowed; numbers take an optional sign, digits, and for the real types a '.' decimal
/// point and an exponent; no thousands separators, no "inf"/"nan". Garbage and values beyond the
/// type's range (overflow, or a nonzero real too small for it) give false with outValue untouched.
/// Bools are "True"/"False" in any letter case.
[[nodiscard]] bool TryParseInt(std::string_view text, int& outValue);
[[nodiscard]] bool TryParseLong(std::string_view text, std::int64_t& outValue);
[[nodiscard]] bool TryParseFloat(std::string_view text, float& outValue);
[[nodiscard]] bool TryParseDouble(std::string_view text, double& outValue);
[[nodiscard]] bool TryParseBool(std::string_view text, bool& outValue);

} // namespace Engine
