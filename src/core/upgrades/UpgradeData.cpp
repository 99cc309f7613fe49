#include "core/upgrades/UpgradeData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/GameConfig.h"
#include "core/data/TovGmPlayerStats.h"
#include "core/stats/PlayerStats.h"
#include "platform/reflection/Reflect.h"

TOV_ENUM(Game::Scripts::UpgradeType, {"FirePower", Game::Scripts::UpgradeType::FirePower},
         {"FireRate", Game::Scripts::UpgradeType::FireRate},
         {"CoinIncome", Game::Scripts::UpgradeType::CoinIncome});
TOV_DATA_ASSET(Game::Scripts::UpgradeData);

namespace Game::Scripts {

using Tovane::GameMaster::TovGmPlayerStats;

int UpgradeData::PriceAt(int level, float multiplier) {
    float l = static_cast<float>(level);
    // Powers rounded once to single precision (powf is not correctly rounded and differs between C
    // libraries), then a double-precision sum in this order: the tuned prices depend on it.
    float a = static_cast<float>(std::pow(static_cast<double>(l), 4.0));
    float b = static_cast<float>(std::pow(static_cast<double>(l), 3.0));
    float s = l * l;
    double p = a * 0.0000424573 + b * 0.000838431 + s * -0.0283203 + l * 2.06095 + -0.478426;
    float price = std::ceil(static_cast<float>(p) * multiplier);
    // Converting a float beyond the int range is undefined; such a price is out of reach anyway.
    if (!(price < 2147483648.0f)) return std::numeric_limits<int>::max();
    if (price < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(price);
}

int UpgradeData::EvaluatePrice() const {
    return PriceAt(_upgradeLevelStat.Value(), GameConfig::Instance().UpgradePriceMultiplier);
}

float UpgradeData::EvaluateValue() const {
    if (_valueCurve.length() == 0) return 0.0f;
    float lastTime = _valueCurve[_valueCurve.length() - 1].time;
    return _valueCurve.Evaluate(std::min(static_cast<float>(_upgradeLevelStat.Value()), lastTime));
}

void UpgradeData::OnEnable() {
    _enabled = true;
    // The asset may be disabled or freed before the registries come up: the deferred call checks.
    TovGmPlayerStats::DoAfterInitialized([self = Engine::Ref<UpgradeData>(this)] {
        if (self && self->_enabled) self->Subscribe();
    });
}

void UpgradeData::OnDisable() {
    // A subscription exists only once the registries are up, so it can go at once; one still
    // waiting is cancelled by the flag. Nothing is deferred, so freeing the asset while the engine
    // shuts down leaves no work behind for the next engine.
    _enabled = false;
    Unsubscribe();
}

void UpgradeData::Subscribe() {
    if (_subscribed) return;
    const std::string& key = _upgradeLevelStat.StatKey();
    if (!Tovane::Plugins::TovStats::PlayerStats::HasStat(key)) {
        Log.Error("The level stat '" + key + "' of " + name() + " is not a registered stat.");
        return;
    }
    _upgradeLevelStat.Changed().Add(this, &UpgradeData::OnLevelChanged);
    _subscribed = true;
}

void UpgradeData::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    // The registries may be gone already (the engine is shutting down); so is the event then.
    if (Tovane::Plugins::TovStats::PlayerStats::HasStat(_upgradeLevelStat.StatKey()))
        _upgradeLevelStat.Changed().Remove(this, &UpgradeData::OnLevelChanged);
}

void UpgradeData::OnLevelChanged() {
    StatUpgraded.Raise(_upgradeType, _upgradeLevelStat.Value());
}

} // namespace Game::Scripts
