/*
 * Connects the coin stat to an animated number: a change notification sets a new target, and
 * Update advances the count. The number object is rebuilt on each enable, with the text type
 * chosen by _useEngineText.
 */
#include "screens/menu/CoinContainerElement.h"

#include "core/data/PlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatKeys.h"
#include "core/upgrades/NumberExtensions.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::CoinContainerElement);

namespace Game::Scripts {
namespace {

using Tovane::Plugins::TovStats::PlayerStats;
using Tovane::Plugins::TovStats::StatKeys;

std::string Formatted(double value) {
    return NumberExtensions::GetFormattedValue(value);
}

} // namespace

void CoinContainerElement::OnEnable() {
    using TovGenerics::Numbers::TovNumber;
    _number = _useEngineText ? std::make_unique<TovNumber>(_coinTextNormal.get(), &Formatted, _increaseTime,
                                                           _decreaseTime, _updateInterval)
                             : std::make_unique<TovNumber>(_coinText.get(), &Formatted, _increaseTime,
                                                           _decreaseTime, _updateInterval);
    // The current balance is set directly before subscribing, so enabling shows it without a
    // count; later changes go through ChangeTo.
    _number->SetCurrent(PlayerData::Instance().PlayerCoin());
    _coinHandle = PlayerStats::GetStat(StatKeys::PlayerCoin).Changed.Add([this] {
        if (_number) _number->ChangeTo(PlayerData::Instance().PlayerCoin());
    });
}

void CoinContainerElement::OnDisable() {
    // Running counts are cleared first, then the handler is removed, because it captures this
    // component. The stat is looked up only if it still exists.
    if (_number) _number->ClearAllAnimations();
    if (PlayerStats::HasStat(StatKeys::PlayerCoin))
        PlayerStats::GetStat(StatKeys::PlayerCoin).Changed.Remove(_coinHandle);
}

void CoinContainerElement::Update() {
    if (_number) _number->Update();
}

} // namespace Game::Scripts
