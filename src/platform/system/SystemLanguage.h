#pragma once
#include <functional>
#include <string>
#include <string_view>

/// The language the device's user reads.
namespace Engine::SystemLanguage {

/// The user's preferred language as a lowercase ISO 639 code ("de"): the first usable entry of the
/// operating system's preferred locales (SDL_GetPreferredLocales), else the locale variables
/// (LC_ALL, LC_MESSAGES, LANG). "en" for the C and POSIX locales; empty when nothing names one.
std::string Current();

/// The language code of a locale name such as "pt_BR.UTF-8", "sr@latin" or "zh-Hant": lowercase,
/// "en" for C and POSIX, empty when it does not start with two or three letters.
std::string OfLocale(std::string_view locale);

/// The language of the first locale variable, in the C library's order (LC_ALL, LC_MESSAGES, LANG),
/// that is set and not empty; variable reads one (null when unset).
std::string OfEnvironment(const std::function<const char*(const char*)>& variable);

} // namespace Engine::SystemLanguage
