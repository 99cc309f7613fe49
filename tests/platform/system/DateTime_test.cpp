/*
 * Checks DateTime against hand-worked tick counts and against the C library's clock and zone
 * rules. A value is a count of 100 ns ticks from 0001-01-01 plus a kind, and since equality looks
 * at the ticks alone, the tests check the kind separately wherever it matters. Tests that depend
 * on local time hold a ScopedTimeZone, which changes TZ for the whole process, so they must not
 * run beside other threads that read the zone. The binary tests write a value, read it back and in
 * places change the zone in between.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/DateTime.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

namespace {

// Tick counts stay below 2^62, since MaxTicks is about 3.16e18 and 2^62 about 4.61e18. That leaves
// the top two bits of the 64-bit binary form free for the kind.
constexpr std::int64_t UtcBit = std::int64_t{1} << 62;
constexpr std::uint64_t LocalBit = std::uint64_t{1} << 63;
// Same value as UtcBit but another role: the base from which a local time whose UTC ticks would be
// negative is counted down.
constexpr std::int64_t TicksCeiling = std::int64_t{1} << 62;
// Central European time with its daylight-saving rules, independent of the installed zone files.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

/// Sets the process time zone for one test and restores it after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied into a string because the pointer getenv returns may go stale once
        // setenv changes the variable.
        if (const char* old = std::getenv("TZ")) _old = old;
        Set(zone);
    }
    ~ScopedTimeZone() {
        // A variable that was not set is removed again instead of being set to an empty string,
        // which the C library treats as a zone setting of its own.
        if (_old) {
            Set(_old->c_str());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }
    void Set(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; without it localtime_r and the like may go on using
        // the zone loaded before.
        tzset();
    }

private:
    std::optional<std::string> _old;
};

// Length of h hours in ticks, for shifting a raw tick count by a zone offset.
std::int64_t Hours(int h) {
    return h * TimeSpan::TicksPerHour;
}

} // namespace

// Runs each row both ways, from parts to ticks and from ticks to parts, so an error in one
// direction cannot hide in the other. The rows take in both ends of the range, a leap day in a
// century year and the last second of a signed 32-bit Unix time: 2147483647 s * 10^7 +
// UnixEpochTicks = 642830804470000000. The last row subtracts 9,999,999 because MaxTicks is the
// final tick of that second, not its start.
TEST(DateTimeTest, PartsMapToTicksAndBack) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks},
        {2000, 2, 29, 12, 34, 56, 630874244960000000},
        {2038, 1, 19, 3, 14, 7, 642830804470000000},
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999},
    };
    for (const auto& c : cases) {
        DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second, DateTimeKind::Utc);
        EXPECT_EQ(date.Ticks(), c.ticks);
        DateTime fromTicks(c.ticks);
        EXPECT_EQ(fromTicks.Year(), c.year);
        EXPECT_EQ(fromTicks.Month(), c.month);
        EXPECT_EQ(fromTicks.Day(), c.day);
        EXPECT_EQ(fromTicks.Hour(), c.hour);
        EXPECT_EQ(fromTicks.Minute(), c.minute);
        EXPECT_EQ(fromTicks.Second(), c.second);
    }
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MaxValue.Millisecond(), 999);
    // Date() drops the time of day; the right side is the same day built with no time given, so
    // its ticks are those of midnight.
    EXPECT_EQ(DateTime(2000, 2, 29, 12, 34, 56).Date(), DateTime(2000, 2, 29));
}

TEST(DateTimeTest, OutOfRangePartsThrow) {
    EXPECT_THROW(DateTime(2001, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 4, 31), std::out_of_range);
    // Past what a byte holds: the calendar types would wrap these to a valid date.
    EXPECT_THROW(DateTime(2020, 1, 257), std::out_of_range);
    // 257 and -255 both become 1 when cut to eight bits, so the check has to be made on the full
    // int before any narrowing.
    EXPECT_THROW(DateTime(2020, 257, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 1, -255), std::out_of_range);
}

// Results past either end stop at MinValue or MaxValue instead of wrapping or throwing, unlike
// parts out of range, which throw.
TEST(DateTimeTest, ArithmeticKeepsTheKindAndSaturatesAtTheEnds) {
    DateTime date(2020, 1, 31, 23, 59, 59, DateTimeKind::Utc);
    DateTime next = date + TimeSpan::FromSeconds(1);
    // The expected date has no kind, yet compares equal because kinds are ignored; the next line
    // is what proves that Utc was carried over.
    EXPECT_EQ(next, DateTime(2020, 2, 1));
    EXPECT_EQ(next.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(next - date, TimeSpan::FromSeconds(1));
    EXPECT_EQ(date - next, TimeSpan::FromSeconds(-1));
    // 31 days back from 2020-01-31 23:59:59 is 2019-12-31 23:59:59, and one more second crosses
    // into the new year.
    EXPECT_EQ(date.AddDays(-31).AddSeconds(1), DateTime(2020, 1, 1));

    EXPECT_EQ(DateTime::MaxValue + TimeSpan::FromDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue - TimeSpan::FromSeconds(1), DateTime::MinValue);
    // The largest span is close to 2^63 ticks, far longer than the whole date range, so the sum
    // must be limited before it becomes a date.
    EXPECT_EQ(DateTime::MinValue + TimeSpan::MaxValue, DateTime::MaxValue);
    // A negative tick count given to the constructor is raised to 0, so a DateTime built this way
    // never holds ticks before 0001-01-01.
    EXPECT_EQ(DateTime(-5).Ticks(), 0);
}

TEST(DateTimeTest, ComparisonLooksAtTicksOnly) {
    DateTime utc(1000, DateTimeKind::Utc);
    DateTime local(1000, DateTimeKind::Local);
    // These two would be different instants in most zones. Code that needs to compare instants has
    // to bring both to the same kind first.
    EXPECT_EQ(utc, local);
    EXPECT_LT(DateTime(999, DateTimeKind::Local), utc);
    EXPECT_GT(DateTime::MaxValue, DateTime::MinValue);
}

TEST(DateTimeTest, LocalConversionsFollowTheProcessTimeZone) {
    ScopedTimeZone zone(CentralEurope);
    // July lies in daylight-saving time at +2, so 12:00 UTC reads 14:00 local; the January date
    // further down gets +1.
    DateTime summerUtc(2020, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    DateTime local = summerUtc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 14);
    EXPECT_EQ(local.ToUniversalTime(), summerUtc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Converting to the kind a value already has must leave the ticks alone, or a second call
    // would add the offset twice.
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    EXPECT_EQ(summerUtc.ToUniversalTime().Ticks(), summerUtc.Ticks());

    // Unspecified counts as local when going to UTC and as UTC when going to local.
    DateTime winter(2020, 1, 1, 12, 0, 0);
    // With the winter offset of +1, the same 12:00 gives 11 when taken as local and 13 when taken
    // as UTC.
    EXPECT_EQ(winter.ToUniversalTime().Hour(), 11);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
}

TEST(DateTimeTest, LocalTimesAroundClockChangesTakeStandardTime) {
    ScopedTimeZone zone(CentralEurope);
    // 02:30 happens twice on 2020-10-25 and never on 2020-03-29; both are read as standard time (+1).
    DateTime shownTwice(2020, 10, 25, 2, 30, 0, DateTimeKind::Local);
    // Read at +1 this is 01:30 UTC, half an hour after the change, which a local clock shows as
    // 03:30. A skipped time therefore does not come back unchanged from a trip through UTC.
    DateTime skipped(2020, 3, 29, 2, 30, 0, DateTimeKind::Local);
    EXPECT_EQ(shownTwice.ToUniversalTime(), DateTime(2020, 10, 25, 1, 30, 0));
    EXPECT_EQ(skipped.ToUniversalTime(), DateTime(2020, 3, 29, 1, 30, 0));
    // Just outside the changes the daylight-saving offset (+2) applies.
    EXPECT_EQ(DateTime(2020, 10, 25, 1, 59, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2020, 10, 24, 23, 59, 0));
    // 03:00 is the first local time after the gap, and 03:00 - 2 h = 01:00 UTC is the very instant
    // of the change.
    EXPECT_EQ(DateTime(2020, 3, 29, 3, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2020, 3, 29, 1, 0, 0));
}

// Unspecified adds no bit at all, so its binary form equals its tick count. MaxValue shows the
// same, which also means its kind is Unspecified.
TEST(DateTimeTest, BinaryFormOfUtcAndUnspecifiedIsTheTicksWithTheKindBits) {
    DateTime utc(2020, 5, 17, 10, 11, 12, DateTimeKind::Utc);
    DateTime unspecified(2020, 5, 17, 10, 11, 12);
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | UtcBit);
    EXPECT_EQ(unspecified.ToBinary(), unspecified.Ticks());
    EXPECT_EQ(DateTime::MaxValue.ToBinary(), DateTime::MaxTicks);

    for (DateTime date :
         {utc, unspecified, DateTime::MinValue, DateTime(DateTime::MaxTicks, DateTimeKind::Utc)}) {
        // Ticks and kind are compared one by one, because == would accept a value that came back
        // with the wrong kind.
        DateTime back = DateTime::FromBinary(date.ToBinary());
        EXPECT_EQ(back.Ticks(), date.Ticks());
        EXPECT_EQ(back.Kind(), date.Kind());
    }
}

TEST(DateTimeTest, BinaryFormOfLocalTimeStoresUtcAndReadsInTheReadersZone) {
    ScopedTimeZone zone(CentralEurope);
    DateTime local(2020, 7, 1, 12, 0, 0, DateTimeKind::Local); // +2 in summer
    std::int64_t data = local.ToBinary();
    // Noon at +2 is stored as 10:00 UTC. The comparison is made unsigned because the local mark is
    // the sign bit, which makes the stored number negative.
    EXPECT_EQ(static_cast<std::uint64_t>(data),
              static_cast<std::uint64_t>(local.Ticks() - Hours(2)) | LocalBit);

    DateTime back = DateTime::FromBinary(data);
    EXPECT_EQ(back.Ticks(), local.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);

    // POSIX zone strings count westward, so -5:30 means 5 h 30 min east of UTC. The stored 10:00
    // UTC then reads 15:30.
    zone.Set("IST-5:30");
    DateTime elsewhere = DateTime::FromBinary(data);
    EXPECT_EQ(elsewhere.Kind(), DateTimeKind::Local);
    EXPECT_EQ(elsewhere.Hour(), 15);
    EXPECT_EQ(elsewhere.Minute(), 30);
}

TEST(DateTimeTest, LocalBinaryFormRoundTripsAllYearAndAtTheEndsOfTheRange) {
    ScopedTimeZone zone(CentralEurope);
    // Day 28 exists in all twelve months, and a full year covers both offsets. In March 2021 it is
    // the day of the change itself, but 23:45 lies well after the skipped hour.
    for (int month = 1; month <= 12; ++month) {
        DateTime local(2021, month, 28, 23, 45, 0, DateTimeKind::Local);
        EXPECT_EQ(DateTime::FromBinary(local.ToBinary()).Ticks(), local.Ticks()) << month;
    }

    // East of UTC the first hours of 0001-01-01 are before the range in UTC: stored just under 2^62.
    zone.Set("XXX-2");
    DateTime first(1, 1, 1, 0, 30, 0, DateTimeKind::Local);
    std::int64_t data = first.ToBinary();
    // 00:30 at +2 is 90 minutes before tick 0. Counted down from 2^62 it stays positive and lies
    // above MaxTicks, so it cannot be confused with the ticks of a real date.
    EXPECT_EQ(static_cast<std::uint64_t>(data),
              static_cast<std::uint64_t>(TicksCeiling - TimeSpan::FromMinutes(90).Ticks()) | LocalBit);
    EXPECT_EQ(DateTime::FromBinary(data).Ticks(), first.Ticks());

    // West of UTC the last hours of 9999-12-31 are beyond it.
    zone.Set("XXX+2");
    // 23:00 at -2 is 01:00 UTC on the first day of year 10000. Its ticks exceed MaxTicks by about
    // an hour but stay far below 2^62, so they still fit under the kind bits.
    DateTime last(9999, 12, 31, 23, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromBinary(last.ToBinary()).Ticks(), last.Ticks());
}

TEST(DateTimeTest, BinaryDataNoDateProducesIsRejected) {
    // One tick past the end is refused with and without the UTC bit. The last value, 2^62 - 1,
    // lies in the area that stands for times before tick 0, which has a meaning for local data but
    // not here, where the local bit is clear.
    const std::int64_t bad[] = {DateTime::MaxTicks + 1, (DateTime::MaxTicks + 1) | UtcBit,
                                std::int64_t{0x3FFFFFFFFFFFFFFF}};
    for (std::int64_t data : bad) {
        EXPECT_FALSE(DateTime::TryFromBinary(data).has_value()) << data;
        EXPECT_THROW(DateTime::FromBinary(data), std::invalid_argument) << data;
    }
}

TEST(DateTimeTest, TextFormRoundTripsToTheSecond) {
    // The 890 ms are there to be lost: the text stops at whole seconds, so the parsed value equals
    // the date without them.
    DateTime utc = DateTime(2021, 3, 4, 5, 6, 7, DateTimeKind::Utc) + TimeSpan::FromMilliseconds(890);
    EXPECT_EQ(utc.ToString(), "2021-03-04T05:06:07Z");
    DateTime parsed;
    // A failed parse ends the test here, since the checks that follow would otherwise look at a
    // value that was not read.
    ASSERT_TRUE(DateTime::TryParse(utc.ToString(), parsed));
    EXPECT_EQ(parsed, DateTime(2021, 3, 4, 5, 6, 7));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);

    DateTime unspecified(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(unspecified.ToString(), "9999-12-31T23:59:59");
    ASSERT_TRUE(DateTime::TryParse("9999-12-31T23:59:59", parsed));
    EXPECT_EQ(parsed, unspecified);
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
    // The year is padded to four digits, which keeps the text at a fixed width for the parser.
    EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01T00:00:00");
}

TEST(DateTimeTest, MalformedTextIsRejected) {
    // The accepted form is exact: a T between date and time, two-digit fields, and either nothing
    // or a capital Z at the end. Numeric offsets are refused, and so are well-formed fields with
    // impossible values, such as February 29 in 2021.
    const char* bad[] = {"",
                         "2021-03-04",
                         "2021-03-04 05:06:07",
                         "2021-13-04T05:06:07Z",
                         "2021-02-29T05:06:07Z",
                         "2021-03-04T24:00:00Z",
                         "2021-03-04T05:60:07",
                         "2021-03-04T05:06:07+01:00",
                         "2021-03-04T05:06:07z",
                         "0000-01-01T00:00:00",
                         "2021-3-04T05:06:07Z",
                         "2021-03-04T05:06:0x"};
    for (const char* text : bad) {
        // Starts from a value that a failed parse must not leave behind, so the check for MinValue
        // proves that out was overwritten.
        DateTime out = DateTime::MaxValue;
        EXPECT_FALSE(DateTime::TryParse(text, out)) << text;
        EXPECT_EQ(out, DateTime::MinValue) << text;
    }
}

TEST(DateTimeTest, NowReadsTheSystemClock) {
    ScopedTimeZone zone(CentralEurope);
    DateTime utcNow = DateTime::UtcNow();
    DateTime now = DateTime::Now();
    EXPECT_EQ(utcNow.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // Builds the current time a second way, from the C library's whole seconds. The tolerance of 5
    // s covers the lost fraction and delays between the calls.
    DateTime fromCLibrary =
        DateTime(DateTime::UnixEpochTicks) + TimeSpan::FromSeconds(double(std::time(nullptr)));
    EXPECT_LT(std::abs((utcNow - fromCLibrary).TotalSeconds()), 5.0);
    EXPECT_LT(std::abs((now.ToUniversalTime() - utcNow).TotalSeconds()), 5.0);
}
