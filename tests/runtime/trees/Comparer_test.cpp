/*
 * Checks comparers that hold a condition and a constant and test a given value against that
 * constant. The condition is tried first on its own with each of the three orderings, then the
 * float ordering, then comparers set up by hand, and last one whose condition and constant are
 * read from JSON by reflection.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "platform/reflection/FieldReader.h"
#include "runtime/trees/Comparer.h"

using namespace TovGenerics;

namespace {

using Type = NumberCompareConditionType;

ComparerCondition Condition(Type type) {
    return ComparerCondition{type};
}

TEST(ComparerConditionTest, EachConditionAcceptsItsOrderings) {
    struct Case {
        Type type;
        bool lower, equal, greater;
    };
    // The three flags are the results for 1, 2 and 3 against 2. The value cast from 7 must accept
    // no ordering, so it may not fall into an accepting branch.
    const Case cases[] = {
        {Type::Equals, false, true, false},        {Type::Lower, true, false, false},
        {Type::LowerOrEqual, true, true, false},   {Type::Greater, false, false, true},
        {Type::GreaterOrEqual, false, true, true}, {static_cast<Type>(7), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const ComparerCondition condition = Condition(c.type);
        EXPECT_EQ(condition.CheckCondition(1, 2), c.lower);
        EXPECT_EQ(condition.CheckCondition(2, 2), c.equal);
        EXPECT_EQ(condition.CheckCondition(3, 2), c.greater);
        EXPECT_EQ(condition.CheckCondition(std::string("abc"), std::string("abd")), c.lower);
        // The shift starts from a 64-bit one because 1 << 40 would overflow a 32-bit int.
        EXPECT_EQ(condition.CheckCondition(std::int64_t{1} << 40, std::int64_t{1} << 40), c.equal);
    }
}

// The built-in < and == are false whenever an operand is NaN, so CompareTo has to place NaN
// explicitly. Putting it below negative infinity and equal to itself gives a total order.
TEST(ComparerConditionTest, FloatsOrderNanBelowEveryNumberAndEqualToItself) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CompareTo(nan, -std::numeric_limits<float>::infinity()), -1);
    EXPECT_EQ(CompareTo(0.0f, nan), 1);
    EXPECT_EQ(CompareTo(nan, nan), 0);
    EXPECT_EQ(CompareTo(0.5f, 0.25f), 1);
}

TEST(ComparerTest, ComparesTheValueOnTheLeftOfTheConstant) {
    IntComparer levels;
    levels.CompareCondition = Condition(Type::LowerOrEqual);
    levels.Comparable = 10;
    EXPECT_TRUE(levels.Compare(10));
    EXPECT_TRUE(levels.Compare(-3));
    EXPECT_FALSE(levels.Compare(11));

    FloatComparer above;
    above.CompareCondition = Condition(Type::Greater);
    above.Comparable = 0.5f;
    EXPECT_TRUE(above.Compare(0.75f));
    EXPECT_FALSE(above.Compare(0.5f));

    StringComparer name;
    // No condition is set here, so the default has to act as equality, and the match is
    // case-sensitive.
    name.Comparable = "B";
    EXPECT_TRUE(name.Compare("B"));
    EXPECT_FALSE(name.Compare("b"));

    LongComparer big;
    big.CompareCondition = Condition(Type::GreaterOrEqual);
    // Five billion does not fit in 32 bits, so both the constant and the argument must stay
    // 64-bit.
    big.Comparable = 5'000'000'000;
    EXPECT_TRUE(big.Compare(5'000'000'000));
    EXPECT_FALSE(big.Compare(4'999'999'999));
}

TEST(ComparerTest, ReadsItsConditionByNameAndItsConstantFromData) {
    Engine::Json data;
    // The outer CompareCondition is an object whose own field of that name holds the enumerator as
    // text.
    ASSERT_TRUE(Engine::TryParseJson(
        R"({"CompareCondition": {"CompareCondition": "LowerOrEqual"}, "Comparable": 10})", data));
    Engine::Reflection::ReadContext context("difficulty");
    IntComparer levels;
    Engine::Reflection::ReadFields(data, levels, Engine::Reflection::FieldPlace(""), context);
    ASSERT_FALSE(context.failed()) << context.error();
    EXPECT_TRUE(levels.Compare(10));
    EXPECT_FALSE(levels.Compare(11));
}

} // namespace
