#pragma once
#include <map>
#include <string>

#include "backend/RemoteVariable.h"
#include "backend/TovGm.h"
#include "backend/TovGmGameSettings.h"
#include "core/data/TovGameConfig.h"
#include "platform/core/EngineSystem.h"

namespace Game::Scripts {

/// Every tuning value of the game: remote variables with built-in defaults (the backend's remote
/// settings override them), fixed values, the game's backend id and the game-settings record. The
/// instance is made on first use (its variables then show their defaults until settings arrive)
/// and dropped when the engine shuts down.
class GameConfig : public Tovane::Data::TovGameConfig {
public:
    static GameConfig& Instance();
    ~GameConfig() override = default;

    using RemoteBool = Tovane::GameMaster::RemoteBool;
    using RemoteFloat = Tovane::GameMaster::RemoteFloat;
    using RemoteInt = Tovane::GameMaster::RemoteInt;
    using RemoteString = Tovane::GameMaster::RemoteString;

    RemoteFloat UpgradePriceMultiplier{"upgradePriceMultiplier", 15};
    RemoteInt ShootingTutorialEndLevel{"shootingTutorialEndLevel", 3};
    RemoteFloat DefaultMovementSpeed{"defaultMovementSpeed", 10};
    RemoteBool EntryHintEnabled{"entryHintEnabled", false};
    RemoteFloat BaseFireRate{"baseFireRate", 2.5f};
    RemoteFloat FireRateBelowCapFactor{"fireRateBelowCapFactor", 0.2f};
    RemoteFloat FireRateAboveCapFactor{"fireRateAboveCapFactor", 0.1f};
    RemoteInt FireRateCapLevel{"fireRateCapLevel", 20};
    RemoteFloat UpgradeEarnFactor{"upgradeEarnFactor", 0.3f};
    RemoteFloat LevelEarnFactor{"levelEarnFactor", 0.01f};
    RemoteFloat PowerFactor{"powerFactor", 0.1f};
    RemoteInt RewardMultiplier{"rewardMultiplier", 2};
    RemoteFloat BulletOffsetY{"bulletOffsetY", 7};
    RemoteBool IsSoundEnabled{"soundEnabled", true};
    /// A replacement island hit-point curve in its text form; empty: none.
    RemoteString HitPointCurve{"hitPointCurve", ""};
    RemoteInt SeedNumber{"seedNumber", 944132};
    RemoteInt SeedModifierCoef{"seedModifierCoef", 9};

    /// Seconds; with CompensationTime they set the base gap between islands.
    static constexpr float ReactionTime = 1;
    static constexpr float CompensationTime = 0.2f;
    static constexpr float BulletGravityScale = 4;
    static constexpr float BulletOffsetLowY = 5;
    static constexpr float BulletOffsetZ = 0;
    static constexpr float FractureColliderDisableDelay = 0;

    /// FireRateBelowCapFactor while the stored PlayerLevel is below FireRateCapLevel, else
    /// FireRateAboveCapFactor.
    const RemoteFloat& FireRateFactor() const;

    int GameId() const override { return 14; }
    /// The store page prefix of the platform (App Store on iOS, Play Store elsewhere) followed by the
    /// game settings' store id.
    std::string StoreUrl() const override;

    /// Built-in values (AppSettings, minimum client version 0.1) until the backend's record is copied
    /// over them.
    Tovane::GameMaster::TovGmGameSettings RemoteGameSettings;
    /// Attribution event name to event token. "FirstSession" starts with the built-in token and takes
    /// the delivered first-open token as delivered (empty when the record has none).
    std::map<std::string, std::string> AdjustEventDictionary;

    /// The backend is initialized: copies the delivered record over RemoteGameSettings and takes its
    /// first-open token into the event table.
    void OnTovGmInitialized(const Tovane::GameMaster::TovGm::Parameters& parameters,
                            const Tovane::GameMaster::TovGmGameSettings& gameSettings);

private:
    GameConfig();
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Game::Scripts
