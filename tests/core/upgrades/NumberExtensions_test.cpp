/*
 * Fixes how numbers are shortened for display and how prices are floored. The formatter picks a
 * suffix by size, cuts the decimals instead of rounding them, and takes a missing value as 0.
 * Numbers of other types go through single precision first, which decides what very large input
 * looks like.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/upgrades/NumberExtensions.h"

using namespace Game::Scripts::NumberExtensions;

namespace {

struct Case {
    std::optional<double> value;
    std::string shown;
};

// Below a thousand the ceiling is shown without a suffix, so 999.5 gives 1000 and not 1k. From
// there on digits are cut: 98765 is 98.765 thousands and shows 98.7k. 1e40 does not fit a float
// and becomes Infinity.
TEST(NumberExtensions, GetFormattedValueShortensByThousands) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{std::nullopt, "0"},
                          Case{0, "0"},
                          Case{7, "7"},
                          Case{999.5, "1000"},
                          Case{-12.5, "-12"},
                          Case{-0.5, "0"}, // the ceiling is a whole number: no "-0"
                          Case{1000, "1k"},
                          Case{1500, "1.5k"},
                          Case{12345, "12.3k"},
                          Case{98765, "98.7k"},
                          Case{99950, "99k"}, // above 99 the decimal is cut
                          Case{99999, "99k"},
                          Case{100000, "100k"},
                          Case{999999, "999k"},
                          Case{1000000, "1m"},
                          Case{2500000, "2.5m"},
                          Case{1e9, "1b"},
                          Case{1.25e12, "1.2t"},
                          Case{1e15, "1000t"},
                          Case{1e40, "Infinity"},
                          Case{-inf, "-Infinity"},
                          Case{std::nan(""), "NaN"}})
        EXPECT_EQ(GetFormattedValue(c.value), c.shown) << (c.value ? *c.value : -1);
}

// The suffixes move up in steps of a million here: m from 1e6, b from 1e12, t from 1e18. That is
// why 1e11 still reads 100000m.
TEST(NumberExtensions, GetFormattedValueWithOutKShortensByMillions) {
    for (const Case& c :
         {Case{std::nullopt, "0"}, Case{999, "999"}, Case{999999, "999999"}, Case{999999.5, "1000000"},
          Case{1000000, "1m"}, Case{2500000, "2.5m"}, Case{99999000000.0, "99999m"},
          Case{100000000000.0, "100000m"}, Case{1e12, "1b"}, Case{3.5e18, "3.5t"}, Case{1e24, "1000000t"}})
        EXPECT_EQ(GetFormattedValueWithOut_K(c.value), c.shown) << (c.value ? *c.value : -1);
}

TEST(NumberExtensions, IntegersAndFloatsGoThroughTheSameSinglePrecisionValue) {
    EXPECT_EQ(GetFormattedValue(12345), "12.3k");
    EXPECT_EQ(GetFormattedValue(12345.0f), "12.3k");
    EXPECT_EQ(GetFormattedValue(static_cast<long long>(16777217)), "16.7m"); // a float holds 16777216
}

TEST(NumberExtensions, FloorToHundredsCutsOnlyAboveAThousand) {
    struct Floor {
        int value, floored;
    };
    // 1234 loses its last two digits and becomes 1200. Values up to 1000, negative ones included,
    // pass unchanged, and the largest int is floored without overflowing.
    for (const Floor& c :
         {Floor{1234, 1200}, Floor{1299, 1200}, Floor{1200, 1200}, Floor{1000, 1000}, Floor{999, 999},
          Floor{550, 550}, Floor{-1234, -1234}, Floor{1001, 1000}, Floor{2147483647, 2147483600}})
        EXPECT_EQ(FloorToHundreds(c.value), c.floored) << c.value;
}

} // namespace
