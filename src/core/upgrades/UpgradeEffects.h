#pragma once

/// What the upgrade levels do, from the stored player data and the tuning values. Every call reads
/// the stat registries and fails as PlayerStats does before start-up.
namespace Game::Scripts::UpgradeEffects {

/// Shots per second: BaseFireRate + FireRate level x GameConfig's FireRateFactor, whose factor
/// drops at FireRateCapLevel of the player level (not of the upgrade level). 2.7 at level 1.
float ShotsPerSecond();

/// Hit points one bullet hit takes from a plain obstacle: FirePower level x PowerFactor.
float PlainHitDamage();

/// The coins a level pays in total: RoundToInt((PlayerLevel x LevelEarnFactor + 1) x 30 x
/// ((CoinIncome level x UpgradeEarnFactor + 1) x 3)). 118 at player level 1, coin income 1.
int LevelCoinTotal();

/// The game-over video bonus: PlayerCoin += GainedCrystals x (RewardMultiplier - 1), so the
/// default doubles the run's earnings. The sum is kept within the coin stat's range.
void AddVideoBonus();

} // namespace Game::Scripts::UpgradeEffects
