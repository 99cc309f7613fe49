#pragma once
#include <optional>
#include <string>

namespace Tovane::GameMaster {

/// The game settings the backend delivers with its initialize answer, decoded from JSON by field
/// name (Engine::FromJson). A string field the answer leaves out (or sends as null) is absent.
class TovGmGameSettings {
public:
    TovGmGameSettings() = default;
    TovGmGameSettings(std::optional<std::string> facebookId, std::optional<std::string> adjustFirstOpenEvent,
                      float minClientVersion, std::optional<std::string> appStoreId)
        : facebookId(std::move(facebookId)), adjustFirstOpenEvent(std::move(adjustFirstOpenEvent)),
          minClientVersion(minClientVersion), appStoreId(std::move(appStoreId)) {}

    /// The social SDK's application id.
    const std::optional<std::string>& FacebookId() const { return facebookId; }
    /// The attribution event token of the first session.
    const std::optional<std::string>& AdjustFirstOpenEventToken() const { return adjustFirstOpenEvent; }
    /// The lowest client version allowed to play.
    float MinClientVersion() const { return minClientVersion; }
    /// The app's store identifier.
    const std::optional<std::string>& AppStoreId() const { return appStoreId; }

    /// Takes each string field the other record has and its minimum version when that is not 0 (its
    /// magnitude above the smallest positive float); keeps the rest.
    void CopyFrom(const TovGmGameSettings& gameSettings);

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("facebookId", self.facebookId);
        field("adjustFirstOpenEvent", self.adjustFirstOpenEvent);
        field("minClientVersion", self.minClientVersion);
        field("appStoreId", self.appStoreId);
    }

private:
    std::optional<std::string> facebookId;
    std::optional<std::string> adjustFirstOpenEvent;
    float minClientVersion = 0;
    std::optional<std::string> appStoreId;
};

} // namespace Tovane::GameMaster
