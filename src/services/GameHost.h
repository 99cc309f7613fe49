#pragma once
#include <string>

#include "backend/TovGmHost.h"
#include "platform/core/Object.h"

namespace Tovane::Services {

class GameBaseController;

/// The backend client's host in the running game: the app settings' backend address, the game
/// configuration, the player's stored facts, the attribution and ad services, the navigation's
/// overlays and the store opener. Waiting for the game's initialization goes to the start-up
/// controller that made the host; once that controller is gone such waits are dropped.
class GameHost final : public GameMaster::TovGmHost {
public:
    explicit GameHost(GameBaseController* startUp);

    /// Whether the app settings name a backend; without one the game runs offline.
    static bool HasBackend();
    /// The app settings' backend address without trailing slashes.
    static std::string BackendUrl();
    /// The English name of a language code as the engine gives the system language ("de" is
    /// "German"): "English" when the code is empty, "Unknown" for a language not in the table.
    static std::string LanguageName(const std::string& code);

    std::string ServerUrl() const override;
    int GameId() const override;
    int PlatformId() const override;
    int Environment() const override;
    std::string DeviceId() const override;
    std::string AdvertisingId() const override;
    int UserAge() const override;
    /// The engine's system language by its English name.
    std::string SystemLanguage() const override;
    std::string CrossPromotionId() const override;
    std::string CrossPromotionSource() const override;
    std::string NonEmptyRefSource() const override;
    std::string AdjustId() const override;
    std::string RefCampaign() const override;
    std::string RefAdGroup() const override;
    std::string RefCreative() const override;
    bool AdjustIdUpdated() const override;
    void SetAdjustIdUpdated(bool value) override;

    Engine::Event<bool>& PauseStateChanged() override;
    void DoAfterGameInitialized(std::function<void()> action) override;
    void DoAfterPlayerStatsInitialized(std::function<void()> action) override;
    void DoAfterDeeplinkCheckCompleted(std::function<void(bool, const std::string&)> action) override;

    Engine::Event<GameMaster::AdFormat>& AdStarted() override;
    Engine::Event<GameMaster::AdFormat, GameMaster::AdNetworkResult>& AdRequestResult() override;
    GameMaster::AdInfo AdInfoOf(GameMaster::AdFormat format) const override;

    /// Without an overlay manager in the loaded scenes these do nothing.
    void OpenOverlay(const std::string& contentType) override;
    std::string ActiveOverlayContentType() const override;
    void CloseOverlay() override;

    /// Opens the platform's store page prefix (app settings) followed by the id.
    void OpenStorePage(const std::string& storeId) override;

private:
    Engine::Ref<GameBaseController> _startUp;
};

} // namespace Tovane::Services
