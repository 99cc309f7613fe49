#pragma once
#include "core/data/TovPlayerData.h"
#include "core/stats/CachedStat.h"
#include "core/stats/StatDictionary.h"
#include "platform/core/EngineSystem.h"

namespace Tovane::Plugins::TovStats {
class PlayerStats;
class TempStats;
} // namespace Tovane::Plugins::TovStats

namespace Game::Scripts {

/// The one declaration of every stat (key, kind, bounds, default) and a typed property per stat.
/// Stats becomes the persistent registry and TmpStats the run-only one when the backend client's
/// player-stats module initializes them; before that the properties fail as PlayerStats does.
/// The instance is made on first use and dropped when the engine shuts down.
class PlayerData : public Tovane::Data::TovPlayerData {
public:
    static PlayerData& Instance();

    /// The persistent declaration, in the store's order. The two dates default to the UTC time of
    /// the declaration.
    Tovane::Plugins::TovStats::StatDictionary Stats;
    /// The run-only declaration.
    Tovane::Plugins::TovStats::StatDictionary TmpStats;

    bool TutorialCompleted() const;
    void SetTutorialCompleted(bool value);
    float HitPointModifier() const;
    void SetHitPointModifier(float value);
    bool Sound() const;
    void SetSound(bool value);
    bool Vibration() const;
    void SetVibration(bool value);
    float PlayerBulletArc() const;
    void SetPlayerBulletArc(float value);
    int InputSurfaceDistance() const;
    void SetInputSurfaceDistance(int value);
    int PlayerCoin() const;
    void SetPlayerCoin(int value);
    int PlayerScore() const;
    void SetPlayerScore(int value);
    int HighScore() const;
    void SetHighScore(int value);
    int PlayerLevel() const;
    void SetPlayerLevel(int value);
    int LevelRepeat() const;
    void SetLevelRepeat(int value);
    /// "UpgradeCoinIncome".
    int CoinIncome() const;
    void SetCoinIncome(int value);
    /// "UpgradeFireRate".
    int FireRate() const;
    void SetFireRate(int value);
    /// "UpgradeFirePower".
    int FirePower() const;
    void SetFirePower(int value);

    /// Run-only stats.
    int GainedCrystals() const;
    void SetGainedCrystals(int value);
    float PlayerMovementSpeed() const;
    void SetPlayerMovementSpeed(float value);
    float DragTime() const;
    void SetDragTime(float value);

private:
    template <class T>
    using Persistent = Tovane::Plugins::TovStats::CachedStat<T, Tovane::Plugins::TovStats::PlayerStats>;
    template <class T>
    using Temporary = Tovane::Plugins::TovStats::CachedStat<T, Tovane::Plugins::TovStats::TempStats>;

    PlayerData();

    // The stats read every frame or every shot.
    Persistent<bool> _sound;
    Persistent<int> _inputSurfaceDistance;
    Persistent<int> _playerLevel;
    Persistent<int> _fireRate;
    Persistent<int> _firePower;
    Temporary<float> _playerMovementSpeed;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Game::Scripts
