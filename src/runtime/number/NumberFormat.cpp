/*
 * Writes a number as rounded whole digits in groups of three, joined by an override separator or,
 * while that is empty, the device's.
 */
#include "runtime/number/NumberFormat.h"

#include <cmath>
#include <cstdio>

#include "platform/core/EngineSystem.h"
#include "platform/system/Locale.h"

namespace TovGenerics::Numbers::NumberFormat {
namespace {

std::string& Override() {
    static std::string separator;
    return separator;
}

const Engine::ResetAfterEachEngine clearOverride([] { Override().clear(); });

} // namespace

const std::string& ThousandsSeparator() {
    if (!Override().empty()) return Override();
    // Filled on the first call without an override; later changes of the device's setting are not
    // seen.
    static const std::string device = Engine::Locale::ThousandsSeparator();
    return device;
}

void SetThousandsSeparator(std::string separator) {
    Override() = std::move(separator);
}

std::string FormatN0(double value, std::string_view separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char digits[400]; // the largest double has 309 digits
    // Adding zero turns a rounded -0 into 0, so -0.3 reads "0".
    std::snprintf(digits, sizeof digits, "%.0f", std::round(value) + 0.0);
    std::string_view text(digits);
    std::string_view sign;
    // With the minus left in, -123456 would count seven characters and read "-,123,456".
    if (text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::string result(sign);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In 1234567 separators fall where 6 and 3 digits remain (i = 1 and i = 4); i > 0 keeps
        // 123 from starting with one.
        if (i > 0 && (text.size() - i) % 3 == 0) result += separator;
        result += text[i];
    }
    return result;
}

std::string FormatN0(double value) {
    return FormatN0(value, ThousandsSeparator());
}

} // namespace TovGenerics::Numbers::NumberFormat
