#pragma once
#include <string>

#include "core/stats/TovPlayerStat.h"
#include "core/upgrades/UpgradeType.h"
#include "platform/assets/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/curves/AnimationCurve.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// One upgrade as a data asset: which upgrade it is, the stat holding its level and the curve of its
/// value over the level. Loaded by Resources from an ".asset" file:
///
///     {"type": "UpgradeData", "fields": {"_upgradeType": "FireRate",
///      "_upgradeLevelStat": {"_statKey": "UpgradeFireRate"},
///      "_valueCurve": {"Keyframes": [
///          {"Time": 1, "Value": 2.7, "InTangent": 0.2, "OutTangent": 0.2, "TangentMode": 0},
///          {"Time": 50, "Value": 7.5, "InTangent": 0.2, "OutTangent": 0.2, "TangentMode": 0}],
///       "PreWrapMode": 8, "PostWrapMode": 8}}}
///
/// Enabled, it follows its level stat once the stat registries are up and raises StatUpgraded on
/// every change; freeing it (UnloadAsset, engine shutdown) disables it. Owned by Resources.
class UpgradeData final : public Engine::DataAsset {
public:
    /// An upgrade level changed: (which upgrade, its new level). Raised by every enabled asset.
    static inline Engine::Event<Scripts::UpgradeType, int> StatUpgraded;
    /// Logs bad asset data.
    static inline Tovane::Logging::TovLog Log{"UpgradeData", Tovane::Logging::DebugLevels::Warning};

    Scripts::UpgradeType UpgradeType() const { return _upgradeType; }
    /// The level handle; reading it fails as PlayerStats does before start-up.
    const Tovane::TovStats::Stats::TovIntegerStat& Stat() const { return _upgradeLevelStat; }
    const Engine::AnimationCurve& ValueCurve() const { return _valueCurve; }

    /// Coins for the next level: PriceAt(the current level, GameConfig's UpgradePriceMultiplier).
    int EvaluatePrice() const;
    /// The value curve at the current level, the level limited to the time of the curve's last key.
    float EvaluateValue() const;
    /// The price of the next level when the current one is `level`: a quartic in the level, in the
    /// precision the prices were tuned with, times the multiplier, rounded up. 24 for level 1 with
    /// multiplier 15. Prices beyond the int range read as its maximum.
    static int PriceAt(int level, float multiplier);

    /// Follows the level stat once the registries are up; called once the asset is loaded.
    void OnEnable() override;
    /// Stops following it (and cancels a subscription still waiting for start-up).
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("_upgradeType", _upgradeType);
        v("_upgradeLevelStat", _upgradeLevelStat);
        v("_valueCurve", _valueCurve);
    }

private:
    void Subscribe();
    void Unsubscribe();
    void OnLevelChanged();

    Scripts::UpgradeType _upgradeType = Scripts::UpgradeType::FirePower;
    Tovane::TovStats::Stats::TovIntegerStat _upgradeLevelStat;
    Engine::AnimationCurve _valueCurve;
    bool _enabled = false;
    bool _subscribed = false;
};

} // namespace Game::Scripts
