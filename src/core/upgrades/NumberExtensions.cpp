#include "core/upgrades/NumberExtensions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string_view>

namespace Game::Scripts::NumberExtensions {
namespace {

/// The shortest text that reads back as the same float, never in exponent form: 12.3f -> "12.3".
std::string FloatText(float value) {
    char text[64];
    auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

/// Whole numbers of any size in plain digits. Adding zero turns -0 (the ceiling of -0.5) into 0.
std::string WholeText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value) + 0.0);
    return text;
}

/// step^exponent in single precision, as v is: 10^12 is a little less as a float, and so is a value
/// of 10^12 once in a float, so it still reads as a whole step.
float Power(float step, std::size_t exponent) {
    return static_cast<float>(std::pow(static_cast<double>(step), static_cast<double>(exponent)));
}

/// The shared form: the ceiling below `step`; above it q = v / step^n for the largest n (at most the
/// number of suffixes) with step^n <= v, cut to one decimal unless q > wholeAbove.
std::string Format(std::optional<double> value, float step, std::string_view suffixes, float wholeAbove) {
    if (!value) return "0";
    // Beyond the float range a double would not convert; it reads as an infinity.
    double wide = *value;
    if (std::abs(wide) > std::numeric_limits<float>::max() && !std::isnan(wide))
        wide = std::copysign(std::numeric_limits<double>::infinity(), wide);
    float v = static_cast<float>(wide);
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v < step) return WholeText(std::ceil(v));
    std::size_t n = 0;
    while (n + 1 < suffixes.size() && v >= Power(step, n + 2))
        ++n;
    float power = Power(step, n + 1);
    float q = v / power;
    q = q > wholeAbove ? std::floor(q) : std::floor(q * 10.0f) / 10.0f;
    return FloatText(q) + suffixes[n];
}

} // namespace

std::string GetFormattedValue(std::optional<double> value) {
    return Format(value, 1000.0f, "kmbt", 99.0f);
}

std::string GetFormattedValueWithOut_K(std::optional<double> value) {
    return Format(value, 1000000.0f, "mbt", 99999.0f);
}

int FloorToHundreds(int value) {
    if (value <= 1000 || value % 100 <= 0) return value;
    return value - value % 100;
}

} // namespace Game::Scripts::NumberExtensions
