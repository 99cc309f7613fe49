/*
 * Checks the random helpers for repeatability, bounds and even spread. The generator sits behind
 * static calls and is shared, so each test seeds it before drawing; otherwise its numbers would
 * depend on the tests run earlier. Fixed seeds also make the statistical checks give the same
 * outcome on each run.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Random.h"

using Engine::Random;

namespace {

std::vector<float> Draw(int seed, int count) {
    Random::InitState(seed);
    std::vector<float> values;
    // Even draws take an int from 0 to 999 and odd ones a float, so both kinds are shown to follow
    // the one seed.
    for (int i = 0; i < count; ++i)
        values.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 1000)));
    return values;
}

TEST(RandomTest, InitStateRepeatsTheSequenceAndSeedsDiffer) {
    EXPECT_EQ(Draw(42, 50), Draw(42, 50));
    EXPECT_NE(Draw(42, 50), Draw(43, 50));
    EXPECT_NE(Draw(0, 50), Draw(1, 50));
}

TEST(RandomTest, IntRangeExcludesItsMaxAndReachesEveryOtherValue) {
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    // The first bound is included even if it is the larger: from 3 to 0 gives 3, 2 and 1, never 0.
    // Equal bounds return that value, though the range is empty.
    const Case cases[] = {{0, 3, {0, 1, 2}}, {-2, 2, {-2, -1, 0, 1}}, {5, 5, {5}}, {3, 0, {1, 2, 3}}};
    Random::InitState(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i)
            seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, ValueAndFloatRangeStayInsideTheirInclusiveBoundsAndSpreadEvenly) {
    Random::InitState(1234);
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float r = Random::Range(-3.0f, 5.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 5.0f);
        float swapped = Random::Range(5.0f, -3.0f);
        ASSERT_GE(swapped, -3.0f);
        ASSERT_LE(swapped, 5.0f);
    }
    // The mean of 20000 even draws has a standard error of about 0.289 / 141 = 0.002, so 0.01
    // leaves roughly five times that.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SpherePointsLieInsideOrOnTheUnitSphereAroundTheOrigin) {
    Random::InitState(99);
    glm::vec3 insideSum(0), onSum(0);
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        glm::vec3 inside = Random::insideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
        glm::vec3 on = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
        insideSum += inside;
        onSum += on;
    }
    // The mean of 5000 random unit vectors is typically about 1 / sqrt(5000) = 0.014 long, so 0.05
    // still catches a lopsided spread.
    EXPECT_LT(glm::length(insideSum / float(n)), 0.05f);
    EXPECT_LT(glm::length(onSum / float(n)), 0.05f);
}

} // namespace
