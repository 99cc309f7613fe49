#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/TimeSpan.h"

namespace Engine {

/// Whether a DateTime is in UTC, in the machine's local time zone, or neither.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A date and time of day: ticks of 100 nanoseconds since 0001-01-01 00:00:00, from MinValue
/// (0001-01-01) to MaxValue (9999-12-31 23:59:59.9999999), with a kind. Comparisons look at the ticks
/// only, never at the kind. Arithmetic saturates at MinValue/MaxValue. Local conversions use the
/// process time zone (TZ / the system's zone).
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;

    /// MinValue, Unspecified.
    constexpr DateTime() = default;
    /// Ticks outside [0, MaxTicks] are clamped.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          _kind(kind) {}
    /// Throws std::out_of_range when a part is outside its range (year 1-9999, a real day of the month,
    /// hour 0-23, minute and second 0-59): meant for dates written in code; text goes through TryParse.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// The current time in UTC (system clock).
    static DateTime UtcNow();
    /// The current local time.
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    /// 1-12.
    int Month() const;
    /// 1-31.
    int Day() const;
    int Hour() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerHour); }
    int Minute() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerMillisecond % 1000);
    }
    /// Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - TimeOfDayTicks(), _kind); }

    /// Utc stays as it is; Local and Unspecified are taken as local time.
    DateTime ToUniversalTime() const;
    /// Local stays as it is; Utc and Unspecified are taken as UTC.
    DateTime ToLocalTime() const;

    /// 64 bits holding the kind in the top two bits (1 = Utc, 2 = Local) and the ticks below. Local
    /// times store their UTC ticks (so the value means the same instant in another time zone); ticks
    /// that fall below zero by the conversion wrap to just under 2^62.
    std::int64_t ToBinary() const;
    /// Reads ToBinary's form; Local values are turned into this machine's local time. Throws
    /// std::invalid_argument for data no DateTime produces (ticks beyond MaxTicks).
    static DateTime FromBinary(std::int64_t data);
    /// FromBinary without the exception: nothing for invalid data.
    [[nodiscard]] static std::optional<DateTime> TryFromBinary(std::int64_t data);

    /// "yyyy-MM-ddTHH:mm:ss", with "Z" after it for Utc; fractions of a second are left out.
    std::string ToString() const;
    /// Reads ToString's form ("Z" gives Utc, none Unspecified). On failure outResult is MinValue.
    [[nodiscard]] static bool TryParse(std::string_view text, DateTime& outResult);

    DateTime Add(TimeSpan span) const {
        return DateTime(SaturatingAdd(_ticks, span.Ticks(), 0, MaxTicks), _kind);
    }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double milliseconds) const {
        return Add(TimeSpan::FromMilliseconds(milliseconds));
    }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    /// The ticks between the two, whatever their kinds.
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a._ticks <=> b._ticks;
    }

private:
    std::int64_t TimeOfDayTicks() const { return _ticks % TimeSpan::TicksPerDay; }

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

constexpr DateTime DateTime::MinValue{0};
constexpr DateTime DateTime::MaxValue{MaxTicks};

} // namespace Engine
