#pragma once
#include <string>
#include <string_view>

/// The number text forms of the device's number format.
namespace TovGenerics::Numbers::NumberFormat {

/// The thousands separator in use: the one set by SetThousandsSeparator, else the device's
/// (Engine::Locale::ThousandsSeparator), read once.
const std::string& ThousandsSeparator();
/// Overrides the device's separator until the engine is gone (or until set to empty).
void SetThousandsSeparator(std::string separator);

/// The "N0" form: the value rounded to a whole number (halves away from zero), its digits grouped
/// by three with the separator: 1234567.9 -> "1,234,568". Not-a-number and infinities read "NaN",
/// "Infinity" and "-Infinity".
std::string FormatN0(double value, std::string_view separator);
/// FormatN0 with ThousandsSeparator().
std::string FormatN0(double value);

} // namespace TovGenerics::Numbers::NumberFormat
