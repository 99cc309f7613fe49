#pragma once
#include <optional>
#include <string>

/// The short number forms shown to the player (coin counts, prices, hit points).
namespace Game::Scripts::NumberExtensions {

/// Below 1000: the ceiling in plain digits (999.5 -> "1000"). From 1000 on: the value over the
/// largest power of a thousand not above it, with the suffix k, m, b or t (thousands to trillions),
/// cut (not rounded) to one decimal, or to a whole number above 99: 1500 -> "1.5k", 12345 ->
/// "12.3k", 999999 -> "999k", 1000000 -> "1m". Values of 10^15 and more keep the suffix t
/// ("1000t"). The value is taken in single precision. No value -> "0"; NaN -> "NaN", infinities
/// -> "Infinity", "-Infinity".
std::string GetFormattedValue(std::optional<double> value);

/// As GetFormattedValue, but values below 1000000 are shown in full (ceiling, plain digits), the
/// steps are powers of a million with the suffixes m, b and t, and the cut to a whole number
/// happens above 99999: 2500000 -> "2.5m", 10^12 -> "1b". From 10^24 on the suffix stays t.
std::string GetFormattedValueWithOut_K(std::optional<double> value);

/// Values up to 1000 and multiples of 100 unchanged; any other value rounded down to a multiple of
/// 100: 1234 -> 1200.
int FloorToHundreds(int value);

} // namespace Game::Scripts::NumberExtensions
