/*
 * Builds the table that pairs the name of a key constant with its text, in the order of the class
 * declarations. A constant added to the class shows up in All only once it has a row here too.
 */
#include "core/stats/StatKeys.h"

#include <array>

namespace Tovane::Plugins::TovStats {

// The first field is the constant's spelling, the second its value, and they can differ:
// IsFirstSession becomes {"IsFirstSession", "FirstSession"}.
#define TOV_STAT_KEY(name)                                                                                   \
    StatKeys::Entry {                                                                                        \
#name, StatKeys::name                                                                                \
    }

std::span<const StatKeys::Entry> StatKeys::All() {
    // Static storage keeps the returned span valid after the call; StatHandle holds on to that
    // span.
    static constexpr std::array entries{
        TOV_STAT_KEY(PlayerBulletArc),
        TOV_STAT_KEY(InputSurfaceDistance),
        TOV_STAT_KEY(PlayerMovementSpeed),
        TOV_STAT_KEY(UpgradeFirePower),
        TOV_STAT_KEY(UpgradeFireRate),
        TOV_STAT_KEY(UpgradeCoinIncome),
        TOV_STAT_KEY(PlayerCoin),
        TOV_STAT_KEY(PlayerScore),
        TOV_STAT_KEY(HighScore),
        TOV_STAT_KEY(PlayerLevel),
        TOV_STAT_KEY(Sound),
        TOV_STAT_KEY(Vibration),
        TOV_STAT_KEY(LevelRepeat),
        TOV_STAT_KEY(HitPointModifier),
        TOV_STAT_KEY(RedundantObstacleRewardCoefficient),
        TOV_STAT_KEY(TutorialCompleted),
        TOV_STAT_KEY(GainedCrystals),
        TOV_STAT_KEY(DragTime),
        TOV_STAT_KEY(IsFirstSession),
        TOV_STAT_KEY(InitialLaunchTime),
        TOV_STAT_KEY(LastActiveAt),
        TOV_STAT_KEY(TotalPlayCount),
        TOV_STAT_KEY(TotalInterstitialCount),
        TOV_STAT_KEY(AdjustIdUpdated),
        TOV_STAT_KEY(AdjustIdKey),
    };
    return entries;
}

#undef TOV_STAT_KEY

} // namespace Tovane::Plugins::TovStats
