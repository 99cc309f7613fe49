#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Tovane::Data {

/// The framework's configuration constants and platform facts; a game derives its configuration
/// from it.
class TovGameConfig {
public:
    virtual ~TovGameConfig() = default;

    /// The backend's base address (AppSettings); empty: no backend.
    static std::string TovReportingServerUrl();
    /// The game's id at the backend; 0 unless a game overrides it.
    virtual int GameId() const { return 0; }
    /// The store page of the app; empty unless a game overrides it.
    virtual std::string StoreUrl() const { return {}; }
    /// 2 on Android, 1 on iOS, 0 elsewhere.
    static int PlatformId();
    /// 1 in a development build, 3 otherwise.
    static std::uint8_t Environment();
    /// The app's version text (Engine::Application::version) as a number, see ParseVersion.
    static float ClientVersion();
    /// A plain decimal version ("1.2") as that number. A text with more parts ("1.2.3") is taken by
    /// its first two ("1.2"); anything else is 0.
    static float ParseVersion(std::string_view text);
};

} // namespace Tovane::Data
