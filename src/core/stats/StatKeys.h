/*
 * Gives the stat keys compile-time constants, so code can name a stat without repeating its text,
 * and lists them through All. The text is what a registry lookup compares and what an asset file
 * carries in _statKey, so changing a value cuts off asset files and stored preferences that still
 * use the old text.
 */
#pragma once
#include <span>

namespace Tovane::Plugins::TovStats {

/// The keys of the stats; each is also the stat's preference key.
class StatKeys {
public:
    static constexpr const char* PlayerBulletArc = "PlayerBulletArc";
    static constexpr const char* InputSurfaceDistance = "InputSurfaceDistance";
    static constexpr const char* PlayerMovementSpeed = "PlayerMovementSpeed";
    static constexpr const char* UpgradeFirePower = "UpgradeFirePower";
    static constexpr const char* UpgradeFireRate = "UpgradeFireRate";
    static constexpr const char* UpgradeCoinIncome = "UpgradeCoinIncome";
    static constexpr const char* PlayerCoin = "PlayerCoin";
    static constexpr const char* PlayerScore = "PlayerScore";
    static constexpr const char* HighScore = "HighScore";
    static constexpr const char* PlayerLevel = "PlayerLevel";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Vibration = "Vibration";
    static constexpr const char* LevelRepeat = "LevelRepeat";
    static constexpr const char* HitPointModifier = "HitPointModifier";
    static constexpr const char* RedundantObstacleRewardCoefficient = "RedundantObstacleRewardCoefficient";
    static constexpr const char* TutorialCompleted = "TutorialCompleted";
    static constexpr const char* GainedCrystals = "GainedCrystals";
    static constexpr const char* DragTime = "DragTime";
    // The text lacks the "Is" of the constant, so a data file must say "FirstSession";
    // "IsFirstSession" is not a key of this class.
    static constexpr const char* IsFirstSession = "FirstSession";
    static constexpr const char* InitialLaunchTime = "InitialLaunchTime";
    static constexpr const char* LastActiveAt = "LastActiveAt";
    static constexpr const char* TotalPlayCount = "TotalPlayCount";
    static constexpr const char* TotalInterstitialCount = "TotalInterstitialCount";
    static constexpr const char* AdjustIdUpdated = "AdjustIdUpdated";
    // The "Key" suffix belongs to the constant only, not to the text.
    static constexpr const char* AdjustIdKey = "AdjustId";

    /// One constant: its name in this class and its key.
    struct Entry {
        // Both pointers refer to string literals, so an Entry owns nothing and can be copied
        // freely. Only key works in a lookup; name serves for choosing.
        const char* name;
        const char* key;
    };
    /// Every constant, in declaration order (for choosing a key by name).
    static std::span<const Entry> All();
};

} // namespace Tovane::Plugins::TovStats
