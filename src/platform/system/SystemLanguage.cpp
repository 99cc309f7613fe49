/*
 * Finds the user's language code, first from SDL's locale list, then from environment variables.
 * Both ways go through OfLocale, so the codes have one form, and an empty string means no usable
 * name.
 */
#include "platform/system/SystemLanguage.h"

#include <cstdlib>

#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace Engine::SystemLanguage {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FromPreferredLocales() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    // The list ends at an entry with a null language. Entries that OfLocale refuses leave the
    // string empty, so the search goes on.
    for (const SDL_Locale* locale = locales; locale && locale->language && language.empty(); ++locale)
        language = OfLocale(locale->language);
    SDL_free(locales);
    return language;
}

} // namespace

std::string OfLocale(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    if (code == "C" || code == "POSIX") return "en";
    if (code.size() < 2 || code.size() > 3) return {};
    std::string language;
    for (char c : code) {
        if (!IsLetter(c)) return {};
        language += Lower(c);
    }
    return language;
}

std::string OfEnvironment(const std::function<const char*(const char*)>& variable) {
    // The first variable with a value decides, even if OfLocale refuses it: LC_ALL=x with
    // LANG=de_DE gives an empty string.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = variable(name); value && *value) return OfLocale(value);
    return {};
}

std::string Current() {
    std::string language = FromPreferredLocales();
    if (language.empty()) language = OfEnvironment([](const char* name) { return std::getenv(name); });
    return language;
}

} // namespace Engine::SystemLanguage
