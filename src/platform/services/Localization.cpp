/*
 * Looks up translated texts in a map that is read from the assets on the first Translate and then
 * kept. Global parameters live in a second map and are put into a text only on request, at lookup
 * time, so changing one affects later calls without reloading. Both maps are cleared by the reset
 * hook, after which the terms are read again.
 */
#include "platform/services/Localization.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/EngineSystem.h"
#include "platform/json/Json.h"

namespace Engine {
namespace {

std::optional<std::map<std::string, std::string>> terms;
std::map<std::string, std::string> parameters;
const ResetAfterEachEngine resetLocalization([] {
    terms.reset();
    parameters.clear();
});

std::map<std::string, std::string> ReadTerms() {
    const std::string file = std::string(TOV_ASSETS_DIR) + "/" + Localization::TermsFile;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json parsed;
    std::map<std::string, std::string> read;
    if (!TryParseJson(text.str(), parsed) || !parsed.is_object()) {
        Debug::LogError("Localization terms " + file + " could not be read");
        // The empty map still counts as loaded, so the file is not tried again until the reset and
        // each term translates to itself.
        return read;
    }
    for (auto& [term, value] : parsed.items())
        if (value.is_string()) read[term] = value.get<std::string>();
    return read;
}

} // namespace

std::string Localization::Translate(const std::string& term, bool applyParameters) {
    if (!terms) terms = ReadTerms();
    auto found = terms->find(term);
    if (found == terms->end()) {
        Debug::LogWarning("Localization: no translation of " + term);
        return term;
    }
    std::string text = found->second;
    if (!applyParameters) return text;
    for (auto& [name, value] : parameters) {
        const std::string token = "{[" + name + "]}";
        // Searching resumes behind the inserted value, so a value containing its own token cannot
        // loop forever. With AppName set to "Tov", "Rate {[AppName]}" becomes "Rate Tov" and the
        // search goes on from index 8.
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }
    return text;
}

void Localization::SetGlobalParameter(const std::string& name, const std::string& value) {
    parameters[name] = value;
}

std::string Localization::GlobalParameter(const std::string& name) {
    auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
}

} // namespace Engine
