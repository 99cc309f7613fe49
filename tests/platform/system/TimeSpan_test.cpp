/*
 * Checks TimeSpan, a signed count of 100 ns ticks, from building it out of doubles to taking it
 * apart again. Conversions round to the nearest tick, and results too large for 64 bits stop at
 * MinValue or MaxValue, so no sum or factory call tested here wraps to the other sign.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/system/TimeSpan.h"

using Engine::TimeSpan;

TEST(TimeSpanTest, FromUnitsRoundsToTheNearestTick) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    // The expected ticks are integers, so a conversion that cut off instead of rounding would fail
    // the first row by one tick.
    const Case cases[] = {
        {TimeSpan::FromSeconds(0.3), 3'000'000}, // 0.3 * 1e7 is 2999999.9999... in doubles
        {TimeSpan::FromMilliseconds(1.5), 15'000},
        {TimeSpan::FromMinutes(-2), -2 * TimeSpan::TicksPerMinute},
        {TimeSpan::FromHours(1.25), 75 * TimeSpan::TicksPerMinute},
        {TimeSpan::FromDays(1), TimeSpan::TicksPerDay},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.span.Ticks(), c.ticks);
}

TEST(TimeSpanTest, OutOfRangeAndNaNDoNotWrap) {
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300), TimeSpan::MinValue);
    // NaN has no nearest tick and converting it to an integer is undefined in C++, so it needs a
    // case of its own and gives zero.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    // The exact result is 2^63, one more than an int64 can hold, so it is held at the maximum.
    EXPECT_EQ(TimeSpan::Zero - TimeSpan::MinValue, TimeSpan::MaxValue);
    // Here the exact result, 2^63 - 5, does fit. Negating MinValue first would limit it to
    // INT64_MAX and end one tick short, so the subtraction must be done in one step.
    EXPECT_EQ(TimeSpan(-5) - TimeSpan::MinValue, TimeSpan(INT64_MAX - 4));
}

TEST(TimeSpanTest, ComponentsAndTotals) {
    TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                    TimeSpan::FromSeconds(4) + TimeSpan::FromMilliseconds(5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // 86400 + 7200 + 180 + 4 seconds and 5 ms. Totals express the whole span in one unit, while
    // the components above hold what is left after the larger units.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 93784005.0);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 93784.005 / 3600);

    TimeSpan negative = -TimeSpan::FromMilliseconds(1500);
    // Components are cut toward zero and share the sign of the span: -1500 ms is -1 s and -500 ms,
    // not -2 s and +500 ms.
    EXPECT_EQ(negative.Seconds(), -1);
    EXPECT_EQ(negative.Milliseconds(), -500);
    EXPECT_DOUBLE_EQ(negative.TotalSeconds(), -1.5);
}

TEST(TimeSpanTest, ComparesByLength) {
    EXPECT_LT(TimeSpan::FromMilliseconds(999), TimeSpan::FromSeconds(1));
    EXPECT_GT(TimeSpan::Zero, TimeSpan::FromTicks(-1));
    EXPECT_EQ(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(60));
    // 3 microseconds are 3000 ns, which is 30 ticks.
    EXPECT_EQ(TimeSpan::FromDuration(std::chrono::microseconds(3)), TimeSpan(30));
}
