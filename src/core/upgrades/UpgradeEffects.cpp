/*
 * Turns stored upgrade levels and tuning values into gameplay numbers: fire rate, damage, level
 * payout and video bonus. The functions keep no state of their own and look up PlayerData and
 * GameConfig when called. AddVideoBonus is the one that writes, storing a new coin count.
 */
#include "core/upgrades/UpgradeEffects.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "platform/math/Mathf.h"

namespace Game::Scripts::UpgradeEffects {

float ShotsPerSecond() {
    GameConfig& config = GameConfig::Instance();
    return config.BaseFireRate +
           static_cast<float>(PlayerData::Instance().FireRate()) * config.FireRateFactor();
}

float PlainHitDamage() {
    return static_cast<float>(PlayerData::Instance().FirePower()) * GameConfig::Instance().PowerFactor;
}

int LevelCoinTotal() {
    GameConfig& config = GameConfig::Instance();
    PlayerData& player = PlayerData::Instance();
    float levelFactor = static_cast<float>(player.PlayerLevel()) * config.LevelEarnFactor + 1.0f;
    float upgradeFactor = (static_cast<float>(player.CoinIncome()) * config.UpgradeEarnFactor + 1.0f) * 3.0f;
    return Engine::Mathf::RoundToInt(levelFactor * 30.0f * upgradeFactor);
}

// With 40 gained crystals and a multiplier of 3 the bonus is 40 x 2 = 80; a multiplier of 1 adds
// nothing.
void AddVideoBonus() {
    PlayerData& player = PlayerData::Instance();
    // In 64 bits: coins near the int limit would otherwise overflow before the stat clamps them.
    std::int64_t bonus = static_cast<std::int64_t>(player.GainedCrystals()) *
                         (static_cast<std::int64_t>(GameConfig::Instance().RewardMultiplier) - 1);
    std::int64_t coins = std::clamp<std::int64_t>(
        player.PlayerCoin() + bonus, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    player.SetPlayerCoin(static_cast<int>(coins));
}

} // namespace Game::Scripts::UpgradeEffects
