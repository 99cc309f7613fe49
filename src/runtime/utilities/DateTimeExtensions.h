#pragma once
#include <cstdint>

#include "platform/system/DateTime.h"

/// Conversions between DateTime and Unix time (since 1970-01-01 00:00:00 UTC).
namespace TovGenerics::Utilities::DateTimeExtensions {

/// 1970-01-01 00:00:00 UTC.
inline constexpr Engine::DateTime UnixEpoch{Engine::DateTime::UnixEpochTicks, Engine::DateTimeKind::Utc};
/// Unix second 2147483647 (2038-01-19 03:14:07 UTC), the last one a signed 32-bit count holds.
inline constexpr Engine::DateTime Max{Engine::DateTime::UnixEpochTicks +
                                          2'147'483'647 * Engine::TimeSpan::TicksPerSecond,
                                      Engine::DateTimeKind::Utc};

/// Milliseconds from the epoch to the value (taken to UTC first; Unspecified counts as local time),
/// truncated toward zero.
std::int64_t ToUnixTimestamp(Engine::DateTime value);
/// ToUnixTimestamp of the current UTC time; the argument is not used.
std::int64_t UnixTimestamp(Engine::DateTime ignored);
/// The epoch plus that many seconds (Utc); DateTime::MinValue for 0 or less.
Engine::DateTime FromUnixTimestamp(std::int32_t seconds);
/// The epoch plus that many milliseconds (Utc); DateTime::MinValue for 0 or less. Pass a std::int64_t:
/// a plain int picks the seconds overload.
Engine::DateTime FromUnixTimestamp(std::int64_t milliseconds);

} // namespace TovGenerics::Utilities::DateTimeExtensions
