#include "runtime/utilities/DateTimeExtensions.h"

#include <algorithm>

namespace TovGenerics::Utilities::DateTimeExtensions {

using Engine::DateTime;
using Engine::TimeSpan;

std::int64_t ToUnixTimestamp(DateTime value) {
    // Integer division truncates toward zero, as the conversion asks.
    return (value.ToUniversalTime() - UnixEpoch).Ticks() / TimeSpan::TicksPerMillisecond;
}

std::int64_t UnixTimestamp(DateTime) {
    return ToUnixTimestamp(DateTime::UtcNow());
}

DateTime FromUnixTimestamp(std::int32_t seconds) {
    if (seconds <= 0) return DateTime::MinValue;
    return UnixEpoch + TimeSpan(seconds * TimeSpan::TicksPerSecond);
}

DateTime FromUnixTimestamp(std::int64_t milliseconds) {
    if (milliseconds <= 0) return DateTime::MinValue;
    // Capped so the tick count cannot overflow; the sum then saturates at DateTime::MaxValue.
    std::int64_t capped = std::min(milliseconds, DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    return UnixEpoch + TimeSpan(capped * TimeSpan::TicksPerMillisecond);
}

} // namespace TovGenerics::Utilities::DateTimeExtensions
