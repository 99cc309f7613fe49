/*
 * Loads the app settings from a JSON file in the assets directory on first use and keeps them for
 * the whole process. Problems are logged and a settings object is still returned, so callers need
 * no error path.
 */
#include "core/data/AppSettings.h"

#include <cstdlib>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/json/JsonRecord.h"
#include "platform/prefs/DurableFile.h"

namespace Tovane::Data {
namespace {

AppSettings& Loaded() {
    static AppSettings settings = [] {
        AppSettings read = AppSettings::Read(std::string(TOV_ASSETS_DIR) + "/" + AppSettings::FilePath);
        // Overrides the file's URL. Only an unset variable is skipped; one set to an empty text
        // still replaces it.
        if (const char* url = std::getenv("TOV_BACKEND_URL")) read.backendUrl = url;
        return read;
    }();
    return settings;
}

} // namespace

const AppSettings& AppSettings::Get() {
    return Loaded();
}

void AppSettings::SetBackendUrl(std::string url) {
    // Loaded() reads the file first if needed, so a later first Get() cannot overwrite this URL.
    // References already handed out by Get() see the change.
    Loaded().backendUrl = std::move(url);
}

AppSettings AppSettings::Read(const std::string& file) {
    AppSettings settings;
    std::string text, error;
    if (Engine::ReadWholeFile(file, text, error) != Engine::FileReadResult::Read) {
        Engine::Debug::LogError("App settings: " + file + " cannot be read" +
                                (error.empty() ? "" : ": " + error) + ".");
        return settings;
    }
    Engine::Json json;
    std::vector<std::string> mismatched;
    if (!Engine::TryParseJson(text, json, &error) || !Engine::FromJson(json, settings, &mismatched)) {
        // error says where the text breaks; it stays empty for valid JSON that is no object.
        Engine::Debug::LogError("App settings: " + file + " is not a JSON object" +
                                (error.empty() ? "" : " (" + error + ")") + ".");
        return settings;
    }
    // A field of the wrong type does not reject the file.
    for (const std::string& field : mismatched)
        Engine::Debug::LogError("App settings: " + file + ": " + field + " is not a string.");
    return settings;
}

} // namespace Tovane::Data
