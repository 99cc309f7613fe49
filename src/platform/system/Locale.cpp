#include "platform/system/Locale.h"

#include <cstring>

#include <langinfo.h>
#include <locale.h>

namespace Engine::Locale {
namespace {

bool IsAscii(const char* text) {
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80) return false;
    return true;
}

} // namespace

std::string ThousandsSeparator() {
    // The user's locale is opened on its own rather than set for the process.
    locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return ",";
    std::string separator = nl_langinfo_l(THOUSEP, locale);
    bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    if (separator.empty() || (!utf8 && !IsAscii(separator.c_str()))) return ",";
    return separator;
}

} // namespace Engine::Locale
