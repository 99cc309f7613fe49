/*
 * Checks conversion between Unix timestamps and DateTime in both directions. The argument type
 * selects the unit on the way in, int for seconds and 64-bit for milliseconds, while the way out
 * always gives milliseconds.
 */
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "runtime/utilities/DateTimeExtensions.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
namespace DateTimeExtensions = TovGenerics::Utilities::DateTimeExtensions;

namespace {
const DateTime Epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
}

TEST(DateTimeExtensionsTest, FromUnixTimestampTakesSecondsFromIntAndMillisecondsFromLong) {
    // Zero and negative input gives MinValue, not the epoch or a date before it. The epoch
    // therefore does not survive a round trip: it converts to 0, and 0 converts to MinValue.
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(0), DateTime::MinValue);
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(-5), DateTime::MinValue);
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(std::int64_t{0}), DateTime::MinValue);
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(std::int64_t{-5}), DateTime::MinValue);

    DateTime oneSecond = DateTimeExtensions::FromUnixTimestamp(1);
    DateTime oneMillisecond = DateTimeExtensions::FromUnixTimestamp(std::int64_t{1});
    EXPECT_EQ(oneSecond - Epoch, TimeSpan::FromSeconds(1));
    EXPECT_EQ(oneMillisecond - Epoch, TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(oneSecond.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(oneMillisecond.Kind(), DateTimeKind::Utc);

    // This many milliseconds lies far beyond the range of DateTime, so the result is clamped to
    // MaxValue instead of overflowing.
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(INT64_MAX), DateTime::MaxValue);
}

TEST(DateTimeExtensionsTest, MaxIsTheLastSigned32BitUnixSecond) {
    EXPECT_EQ(DateTimeExtensions::Max.ToString(), "2038-01-19T03:14:07Z");
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(INT32_MAX), DateTimeExtensions::Max);
    // INT32_MAX is widened before the multiplication because the product does not fit in 32 bits.
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(DateTimeExtensions::Max), std::int64_t{INT32_MAX} * 1000);
}

TEST(DateTimeExtensionsTest, ToUnixTimestampGivesMillisecondsTruncatedTowardZero) {
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(Epoch + TimeSpan::FromSeconds(1.9999)), 1999);
    // Minus 1.5 ms becomes -1; rounding down would give -2. In the line above, 1999.9 ms becomes
    // 1999.
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(Epoch - TimeSpan::FromMilliseconds(1.5)), -1);
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(Epoch), 0);

    // A local time is taken to UTC first, whatever the machine's zone.
    DateTime utc(2020, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(utc.ToLocalTime()),
              DateTimeExtensions::ToUnixTimestamp(utc));
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(utc), std::int64_t{1591012800} * 1000);
}

TEST(DateTimeExtensionsTest, UnixTimestampIsNowWhateverTheArgument) {
    std::int64_t fromCLibrary = std::int64_t{std::time(nullptr)} * 1000;
    std::int64_t now = DateTimeExtensions::UnixTimestamp(DateTime::MinValue);
    // std::time counts whole seconds, so the two readings can differ by up to a second even when
    // taken together. The five-second margin also covers a slow run.
    EXPECT_LT(std::llabs(now - fromCLibrary), 5000);
}
