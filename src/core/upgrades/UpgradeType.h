#pragma once

namespace Game::Scripts {

/// The three upgrades coins buy.
enum class UpgradeType {
    FirePower = 0,
    FireRate = 1,
    CoinIncome = 2,
};

} // namespace Game::Scripts
