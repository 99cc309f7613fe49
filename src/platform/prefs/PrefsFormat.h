#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// One stored preference, of the kind it was set with.
using PrefValue = std::variant<int, float, std::string, bool, std::int64_t>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// The preference file's text: a JSON map from key to a one-member map naming the kind,
///   {"Coins": {"int": 5}, "Volume": {"float": 0.5}, "Name": {"string": "x"},
///    "Muted": {"bool": false}, "LastActiveAt": {"long": 638400000000000000}}
/// Floats are written with their shortest text; NaN and infinities as "NaN", "Infinity", "-Infinity".
/// Texts are UTF-8; an invalid byte is written as U+FFFD. Into out, whose room is reused.
void EncodePrefs(const PrefMap& values, std::string& out);

/// Reads that text back. False with outError (outValues untouched) when it is not JSON, not a map,
/// or an entry is not one kind-named value of that kind and its range.
[[nodiscard]] bool DecodePrefs(std::string_view text, PrefMap& outValues, std::string& outError);

} // namespace Engine
