/*
 * Checks how FormatN0 rounds and groups numbers, and that a separator set by hand is global state
 * that falls back to the device's when the engine shuts down.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/number/NumberFormat.h"
#include "support/EngineTest.h"

using namespace TovGenerics::Numbers::NumberFormat;

namespace {

TEST(NumberFormat, N0RoundsAndGroupsByThree) {
    struct Case {
        double value;
        const char* separator;
        std::string shown;
    };
    // Halves round away from zero (2.5 gives "3"), a negative value that rounds to zero loses its
    // sign, the separator may be several bytes long, and 1e21 lies beyond the range of a 64-bit
    // integer.
    for (const Case& c :
         {Case{0, ",", "0"}, Case{999, ",", "999"}, Case{1000, ",", "1,000"},
          Case{1234567.9, ",", "1,234,568"}, Case{-1234567.4, ",", "-1,234,567"}, Case{-0.3, ",", "0"},
          Case{2.5, ",", "3"}, Case{123456, ".", "123.456"},
          Case{9007199254740992.0, "\u202f", "9\u202f007\u202f199\u202f254\u202f740\u202f992"},
          Case{1e21, ",", "1,000,000,000,000,000,000,000"}})
        EXPECT_EQ(FormatN0(c.value, c.separator), c.shown) << c.value;
}

class NumberFormatTest : public TestSupport::EngineTest {};

TEST_F(NumberFormatTest, ASetSeparatorLastsUntilTheEngineShutsDown) {
    SetThousandsSeparator("_");
    EXPECT_EQ(FormatN0(12345), "12_345");
    loop().Shutdown();
    EXPECT_NE(ThousandsSeparator(), "_"); // the device's again
    EXPECT_FALSE(ThousandsSeparator().empty());
    Engine::Loop::Create(std::make_unique<Engine::ManualClock>()); // for the fixture's TearDown
}

} // namespace
