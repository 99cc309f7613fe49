#pragma once
#include "core/stats/TovPlayerStat.h"
#include "core/upgrades/UpgradeData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Scripts {

/// One shop row: the price and level of its upgrade, and a button that buys the next level while
/// the player can pay for it (the mask covers the row otherwise).
class UpgradeElement : public Engine::Behaviour {
public:
    /// Rewrites the price and level and sets the button and mask.
    void UpdateView();
    /// Pays the price and raises the level by one.
    void OnUpgradeButtonClicked();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("_upgradeData", _upgradeData);
        v("_priceStat", _priceStat);
        v("_upgradeButton", _upgradeButton);
        v("_mask", _mask);
        v("_priceText", _priceText);
        v("_levelText", _levelText);
    }

private:
    Engine::Ref<UpgradeData> _upgradeData;
    Tovane::TovStats::Stats::TovIntegerStat _priceStat;
    Engine::Ref<Engine::Button> _upgradeButton;
    Engine::Ref<Engine::Image> _mask;
    Engine::Ref<Engine::Text> _priceText;
    Engine::Ref<Engine::Text> _levelText;
    Engine::Event<>::Handle _priceHandle = 0;
    Engine::Event<>::Handle _levelHandle = 0;
    bool _subscribed = false;
};

} // namespace Game::Scripts
