#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace DevBackend {

/// A settings file that cannot be used; the text names the file and the key or place at fault.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One promoted game. The video is a file beside the settings file.
struct Promotion {
    std::string id;
    std::string gameId;
    std::string gameName;
    std::string storeUrl;
    /// The video's file name, as the settings file gives it (no folders).
    std::string videoFile;
    /// The video's full path.
    std::string videoPath;
};

/// What the developer's settings file says the backend hands out.
struct DevSettings {
    /// The remote settings: a flat map of strings, numbers and bools.
    Engine::Json settings;
    /// The game-settings record (facebookId, adjustFirstOpenEvent, minClientVersion, appStoreId).
    Engine::Json gameSettings;
    std::optional<std::int64_t> qualitySetting;
    std::optional<std::string> abTestId;
    std::optional<std::string> abTestGroup;
    /// Handed out in this order: the first at initialization, the next ones on request.
    std::vector<Promotion> promotions;

    /// The promotion whose video has this file name; null when none has.
    const Promotion* FindByVideo(const std::string& fileName) const;
};

/// Reads and checks the file. Throws SettingsError naming the file: unreadable, not JSON, an unknown key,
/// a value of the wrong kind, a missing key, or a promotion video that is not there.
DevSettings LoadSettings(const std::string& file);

} // namespace DevBackend
