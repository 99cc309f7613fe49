/*
 * Checks how the user's language is found: OfEnvironment picks a locale name from the environment,
 * and OfLocale cuts it down to a language code. The lookup is passed in as a function, so the
 * tests use a map and leave the process environment alone.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/SystemLanguage.h"

namespace {

namespace SystemLanguage = Engine::SystemLanguage;

TEST(SystemLanguage, ALocaleNameGivesItsLowercaseLanguageCode) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The code is what stands before the first underscore, dot, at sign or hyphen, in lower case.
    // C and POSIX count as English. Anything but two or three letters gives an empty string, as
    // with x, english and e1.
    for (const Case& c : {Case{"tr_TR.UTF-8", "tr"}, Case{"de", "de"}, Case{"sr@latin", "sr"},
                          Case{"zh-Hant", "zh"}, Case{"PT_br", "pt"}, Case{"fil_PH", "fil"}, Case{"C", "en"},
                          Case{"C.UTF-8", "en"}, Case{"POSIX", "en"}, Case{"", ""}, Case{"x", ""},
                          Case{"english_US", ""}, Case{"e1_US", ""}, Case{".UTF-8", ""}}) {
        EXPECT_EQ(SystemLanguage::OfLocale(c.locale), c.language) << '"' << c.locale << '"';
    }
}

TEST(SystemLanguage, TheFirstLocaleVariableSetAndNotEmptyWins) {
    using Variables = std::map<std::string, std::string>;
    struct Case {
        Variables variables;
        const char* language;
    };
    // The order is LC_ALL, LC_MESSAGES, LANG. In the second row LC_ALL is set but empty, so it is
    // passed over and de_DE decides.
    const Case cases[] = {
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "fr"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "de"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "C"}}, "en"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Answers like getenv, with null for a variable that is not set. The returned pointer
        // stays valid because the map outlives the call.
        const std::string language = SystemLanguage::OfEnvironment([&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(language, c.language) << "expected " << c.language;
    }
}

} // namespace
