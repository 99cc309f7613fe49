#include "runtime/number/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <langinfo.h>
#include <locale.h>

#include "platform/core/Loop.h"

namespace TovGenerics::Numbers::NumberFormat {
namespace {

bool IsAscii(const char* text) {
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80) return false;
    return true;
}

/// The user's locale is opened on its own, so the process's C locale (and with it every other
/// number conversion) stays untouched.
std::string ReadDeviceSeparator() {
    locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return ",";
    std::string separator = nl_langinfo_l(THOUSEP, locale);
    bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    if (separator.empty() || (!utf8 && !IsAscii(separator.c_str()))) return ",";
    return separator;
}

std::string& Override() {
    static std::string separator;
    return separator;
}

} // namespace

const std::string& ThousandsSeparator() {
    if (!Override().empty()) return Override();
    static const std::string device = ReadDeviceSeparator();
    return device;
}

void SetThousandsSeparator(std::string separator) {
    static const auto clearWhenEngineGone = Engine::Loop::Destroyed().Add([] { Override().clear(); });
    (void)clearWhenEngineGone;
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
    if (text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::string result(sign);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && (text.size() - i) % 3 == 0) result += separator;
        result += text[i];
    }
    return result;
}

std::string FormatN0(double value) {
    return FormatN0(value, ThousandsSeparator());
}

} // namespace TovGenerics::Numbers::NumberFormat
