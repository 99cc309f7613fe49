#include "core/data/AppSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/json/JsonRecord.h"

namespace Tovane::Data {
namespace {

AppSettings& Loaded() {
    static AppSettings settings = [] {
        AppSettings read = AppSettings::Read(std::string(TOV_ASSETS_DIR) + "/" + AppSettings::FilePath);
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
    Loaded().backendUrl = std::move(url);
}

AppSettings AppSettings::Read(const std::string& file) {
    AppSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("App settings: " + file + " cannot be read.");
        return settings;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Engine::Json json;
    std::vector<std::string> mismatched;
    if (!Engine::TryParseJson(text.str(), json) || !Engine::FromJson(json, settings, &mismatched)) {
        Engine::Debug::LogError("App settings: " + file + " is not a JSON object.");
        return settings;
    }
    for (const std::string& field : mismatched)
        Engine::Debug::LogError("App settings: " + file + ": " + field + " is not a string.");
    return settings;
}

} // namespace Tovane::Data
