/*
 * Holds the single configuration object and fills it in two stages. Construction copies built-in
 * values from AppSettings, then registers for the backend's initialization, where
 * OnTovGmInitialized replaces the settings record and the FirstSession token. StoreUrl therefore
 * follows whichever record is current at the call.
 */
#include "core/data/GameConfig.h"

#include <memory>

#include "core/data/AppSettings.h"
#include "core/data/PlayerData.h"

namespace Game::Scripts {
namespace {

std::unique_ptr<GameConfig>& Slot() {
    static std::unique_ptr<GameConfig> instance;
    return instance;
}

constexpr const char* FirstSessionEvent = "FirstSession";

} // namespace

GameConfig& GameConfig::Instance() {
    if (!Slot()) Slot().reset(new GameConfig());
    return *Slot();
}

GameConfig::GameConfig() {
    const Tovane::Data::AppSettings& app = Tovane::Data::AppSettings::Get();
    RemoteGameSettings = Tovane::GameMaster::TovGmGameSettings(
        app.facebookId, app.adjustFirstSessionEventToken, 0.1f, app.appStoreId);
    AdjustEventDictionary[FirstSessionEvent] = app.adjustFirstSessionEventToken;
    // Registered after the built-in values are in place, so they cannot overwrite a delivered
    // record if the action runs at once.
    Tovane::GameMaster::TovGm::DoAfterInitialized(
        [this](const Tovane::GameMaster::TovGm::Parameters& parameters,
               const Tovane::GameMaster::TovGmGameSettings& gameSettings) {
            OnTovGmInitialized(parameters, gameSettings);
        });
}

const Engine::ResetAfterEachEngine GameConfig::_resetAfterEachEngine(&GameConfig::Reset);

void GameConfig::Reset() {
    Slot().reset();
}

const GameConfig::RemoteFloat& GameConfig::FireRateFactor() const {
    // With the default variables, level 19 yields 0.2 and level 20 already yields 0.1. The level
    // comes from the persistent stats, which must be initialized first.
    return PlayerData::Instance().PlayerLevel() < FireRateCapLevel ? FireRateBelowCapFactor
                                                                   : FireRateAboveCapFactor;
}

std::string GameConfig::StoreUrl() const {
    const Tovane::Data::AppSettings& app = Tovane::Data::AppSettings::Get();
    const std::string& prefix = PlatformId() == 1 ? app.appStoreUrlPrefix : app.playStoreUrlPrefix;
    // A record without a store id yields the bare prefix.
    return prefix + RemoteGameSettings.AppStoreId().value_or("");
}

void GameConfig::OnTovGmInitialized(const Tovane::GameMaster::TovGm::Parameters&,
                                    const Tovane::GameMaster::TovGmGameSettings& gameSettings) {
    RemoteGameSettings.CopyFrom(gameSettings);
    AdjustEventDictionary[FirstSessionEvent] = gameSettings.AdjustFirstOpenEventToken().value_or("");
}

} // namespace Game::Scripts
