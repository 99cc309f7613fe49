/*
 * Converts between tick counts and calendar parts, text, local time and a 64-bit binary form.
 * Calendar work uses std::chrono's day counts, shifted by DaysTo1970 because chrono counts from
 * 1970 and ticks from year 1. The constructor from parts and TryParse share FromParts, so they
 * accept the same dates. Zone offsets come from LocalZoneAtUtc, which asks the C library about a
 * UTC instant; LocalOffsetAtLocal works out the opposite direction by trying candidate offsets.
 */
#include "platform/system/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace Engine {
namespace {

constexpr std::uint64_t KindShift = 62;
// The low 62 bits. MaxTicks, about 3.16e18, is below 2^62, about 4.61e18, so valid ticks leave the
// two kind bits free.
constexpr std::uint64_t TicksMask = (std::uint64_t{1} << KindShift) - 1;
constexpr std::uint64_t LocalMask = std::uint64_t{1} << 63;
// Local binary forms whose UTC ticks went below zero are stored just under this value.
constexpr std::int64_t TicksCeiling = std::int64_t{1} << KindShift;
// Comes to 719162 days.
constexpr std::int64_t DaysTo1970 = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Plain division is enough here because a DateTime's ticks are not negative. Ticks 0 give day
// -719162, which is 0001-01-01.
std::chrono::year_month_day CivilDate(std::int64_t ticks) {
    auto days = std::chrono::days{ticks / TimeSpan::TicksPerDay - DaysTo1970};
    return std::chrono::year_month_day{std::chrono::sys_days{days}};
}

// Rounds down where C++ division rounds toward zero: -1 by 10000000 gives -1, not 0. Instants
// before 1970 need this to land in the second that contains them.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct ZoneState {
    std::int64_t offset; // local time minus UTC, in ticks
    bool daylightSaving;
};

// Also takes ticks outside DateTime's range, since LocalOffsetAtLocal probes a day beyond either
// end. When the C library cannot convert the instant, the zone counts as UTC.
ZoneState LocalZoneAtUtc(std::int64_t utcTicks) {
    std::time_t seconds = FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {0, false};
    return {static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond, local.tm_isdst > 0};
}

std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    return LocalZoneAtUtc(utcTicks).offset;
}

/// Local time minus UTC for a local wall-clock time. A time shown twice (clocks turned back) or
/// skipped (clocks turned forward) gets the standard-time offset.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
    // Zone offsets stay well under a day, so the states a day apart bracket any change near this time.
    ZoneState before = LocalZoneAtUtc(localTicks - TimeSpan::TicksPerDay);
    ZoneState after = LocalZoneAtUtc(localTicks + TimeSpan::TicksPerDay);
    // An offset fits when the instant it leads to really has that offset. If clocks go from +1h to
    // +2h at 01:00 UTC, local 02:30 is skipped: +1h leads to 01:30 UTC, where +2h holds, and +2h
    // leads to 00:30 UTC, where +1h holds, so neither fits.
    bool beforeFits = LocalOffsetAtUtc(localTicks - before.offset) == before.offset;
    bool afterFits = LocalOffsetAtUtc(localTicks - after.offset) == after.offset;
    std::int64_t standard = before.daylightSaving && !after.daylightSaving ? after.offset : before.offset;
    // Both fit on an ordinary day, when the two offsets are equal, and for a time shown twice. If
    // clocks go from +2h to +1h at 01:00 UTC, local 02:30 is both 00:30 and 01:30 UTC, and +1h is
    // chosen.
    if (beforeFits && afterFits) return standard;
    if (beforeFits) return before.offset;
    if (afterFits) return after.offset;
    return standard;
}

// The caller must have checked that the text reaches at + count; there is no bounds check here.
// Signs and spaces are refused, and the counts in use, four at most, cannot overflow an int.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                  DateTimeKind kind) {
    // Checked before building: the calendar types keep only a byte of month and day.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year{year},
                                     std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))};
    // Catches days the month does not have, such as 2023-02-29.
    if (!date.ok()) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // For 2000-01-01 this is 10957 + 719162 = 730119 days.
    std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + DaysTo1970;
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond,
                    kind);
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    auto value = FromParts(year, month, day, hour, minute, second, kind);
    if (!value) throw std::out_of_range("DateTime: a date or time part is out of range");
    *this = *value;
}

DateTime DateTime::UtcNow() {
    auto sinceEpoch = TimeSpan::FromDuration(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + sinceEpoch.Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(_ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).day()));
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // At the ends of the range the shift is cut off: local 0001-01-01 00:00 at +1h stays at tick
    // 0, and converting that back gives 01:00.
    return DateTime(SaturatingAdd(_ticks, -LocalOffsetAtLocal(_ticks), 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(SaturatingAdd(_ticks, LocalOffsetAtUtc(_ticks), 0, MaxTicks), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (_kind != DateTimeKind::Local)
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) |
                                         (static_cast<std::uint64_t>(_kind) << KindShift));
    // Subtracted without clamping, so that a result outside the range can still be turned back by
    // TryFromBinary.
    std::int64_t utcTicks = _ticks - LocalOffsetAtLocal(_ticks);
    if (utcTicks < 0) utcTicks += TicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | LocalMask);
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t data) {
    auto bits = static_cast<std::uint64_t>(data);
    auto ticks = static_cast<std::int64_t>(bits & TicksMask);
    if ((bits & LocalMask) == 0) {
        if (ticks > MaxTicks) return std::nullopt;
        // With the top bit clear the shift leaves 0 or 1, so the cast gives Unspecified or Utc.
        return DateTime(ticks, static_cast<DateTimeKind>(bits >> KindShift));
    }
    // MaxTicks lies far below this last day under 2^62, so a value here stands for a negative one.
    // Local tick 0 at +1h is stored as 2^62 minus one hour and becomes minus one hour again.
    if (ticks > TicksCeiling - TimeSpan::TicksPerDay) ticks -= TicksCeiling;
    std::int64_t offset = ticks < 0          ? LocalOffsetAtLocal(0)
                          : ticks > MaxTicks ? LocalOffsetAtLocal(MaxTicks)
                                             : LocalOffsetAtUtc(ticks);
    ticks += offset;
    // Times of day just before 0001-01-01 wrap onto that day, as the binary form has always done.
    if (ticks < 0) ticks += TimeSpan::TicksPerDay;
    // Checked after the offset is added, because a late local time in a zone behind UTC has UTC
    // ticks above MaxTicks and is still valid.
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Local);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    auto value = TryFromBinary(data);
    if (!value) throw std::invalid_argument("DateTime: invalid binary date data");
    return *value;
}

std::string DateTime::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s", Year(), Month(), Day(), Hour(),
                  Minute(), Second(), _kind == DateTimeKind::Utc ? "Z" : "");
    return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& outResult) {
    outResult = MinValue;
    // The length has to be settled first, since the checks below index the text directly.
    bool utc = text.size() == 20 && text[19] == 'Z';
    if (text.size() != 19 && !utc) return false;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return false;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return false;
    auto value = FromParts(year, month, day, hour, minute, second,
                           utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    if (!value) return false;
    outResult = *value;
    return true;
}

} // namespace Engine
