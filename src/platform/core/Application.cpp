/*
 * Picks the data and cache folders anew on each call, from the explicit path, then the
 * environment, then the home folder, and tries to create the folder before returning it.
 */
#include "platform/core/Application.h"

#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::string(value) : std::string();
}

std::string HomeRelative(const char* xdgVariable, const char* fallback) {
    std::string base = FromEnvironment(xdgVariable);
    if (base.empty()) {
        std::string home = FromEnvironment("HOME");
        // Without HOME the path starts at the working directory, as in "./.local/share/tovane".
        base = (home.empty() ? std::string(".") : home) + "/" + fallback;
    }
    return base + "/tovane";
}

std::string Ensure(const std::string& path) {
    std::error_code ignored;
    // A failure is dropped and the path returned all the same, so callers must expect that the
    // folder may not exist.
    std::filesystem::create_directories(path, ignored);
    return path;
}

} // namespace

void Application::SetPersistentDataPath(std::string path) {
    _dataPath = std::move(path);
}

std::string Application::persistentDataPath() {
    if (!_dataPath.empty()) return Ensure(_dataPath);
    std::string fromEnv = FromEnvironment("TOV_DATA_DIR");
    if (!fromEnv.empty()) return Ensure(fromEnv);
    return Ensure(HomeRelative("XDG_DATA_HOME", ".local/share"));
}

std::string Application::temporaryCachePath() {
    if (!_dataPath.empty() || !FromEnvironment("TOV_DATA_DIR").empty())
        return Ensure(persistentDataPath() + "/cache");
    return Ensure(HomeRelative("XDG_CACHE_HOME", ".cache"));
}

} // namespace Engine
