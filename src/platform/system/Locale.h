#pragma once
#include <string>

/// The device's regional settings, as the number and date formats of the user's culture give them.
namespace Engine::Locale {

/// The thousands separator of the user's number format. On desktop: the LC_NUMERIC thousands
/// separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), asked anew on every call; "," when
/// that locale does not group digits, is not installed or its separator is not UTF-8 text. The
/// process's own locale (and with it every other number conversion) stays the C locale.
std::string ThousandsSeparator();

} // namespace Engine::Locale
