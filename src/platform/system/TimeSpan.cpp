/*
 * Turns fractional amounts of a unit into ticks and adds or subtracts spans, pinning any result
 * that does not fit to the nearest limit instead of letting it wrap.
 */
#include "platform/system/TimeSpan.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // NaN fails both range checks below, and casting it to an integer is undefined, so it has to
    // be caught first.
    if (std::isnan(ticks)) return TimeSpan::Zero;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (ticks >= 9223372036854775808.0) return TimeSpan::MaxValue;
    if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue;
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi) {
    std::int64_t sum = 0;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? hi : lo;
    // With limits 0 and 10, 8 + 5 = 13 comes back as 10.
    return std::clamp(sum, lo, hi);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(_ticks, other._ticks, INT64_MIN, INT64_MAX));
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    // -INT64_MIN does not exist; subtracting it saturates like any other overflow.
    if (other._ticks == INT64_MIN) return _ticks >= 0 ? MaxValue : TimeSpan(_ticks - INT64_MIN);
    return Add(TimeSpan(-other._ticks));
}

} // namespace Engine
