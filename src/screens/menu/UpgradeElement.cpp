/*
 * Shows an upgrade's price and level and buys the next level on click. Buying only writes the two
 * stats; their change notifications refresh the view through UpdateView.
 */
#include "screens/menu/UpgradeElement.h"

#include <string>

#include "core/upgrades/NumberExtensions.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::UpgradeElement);
TOV_METHOD(Game::Scripts::UpgradeElement, OnUpgradeButtonClicked);

namespace Game::Scripts {

void UpgradeElement::Start() {
    if (!_upgradeData) return;
    // These subscriptions last until OnDestroy, not just while enabled, and _subscribed records
    // that there is something to remove.
    _priceHandle = _priceStat.Changed().Add([this] { UpdateView(); });
    _levelHandle = _upgradeData->Stat().Changed().Add([this] { UpdateView(); });
    _subscribed = true;
}

void UpgradeElement::OnDestroy() {
    if (!_subscribed) return;
    _priceStat.Changed().Remove(_priceHandle);
    if (_upgradeData) _upgradeData->Stat().Changed().Remove(_levelHandle);
}

void UpgradeElement::OnEnable() {
    UpdateView();
}

void UpgradeElement::UpdateView() {
    if (!_upgradeData) return;
    const int price = _upgradeData->EvaluatePrice();
    if (_priceText) _priceText->SetText(NumberExtensions::GetFormattedValue(price));
    if (_levelText) _levelText->SetText(std::to_string(_upgradeData->Stat().Value()));
    // A balance equal to the price is enough: 50 coins buy a price of 50.
    const bool affordable = price <= _priceStat.Value();
    if (_upgradeButton) _upgradeButton->interactable = affordable;
    if (_mask) _mask->SetEnabled(!affordable);
}

void UpgradeElement::OnUpgradeButtonClicked() {
    if (!_upgradeData) return;
    // The price is read before either stat changes, so the charge belongs to the level being left.
    // A balance of 100 and a price of 40 leave 60.
    const int price = _upgradeData->EvaluatePrice();
    _priceStat.SetValue(_priceStat.Value() - price);
    _upgradeData->Stat().SetValue(_upgradeData->Stat().Value() + 1);
}

} // namespace Game::Scripts
