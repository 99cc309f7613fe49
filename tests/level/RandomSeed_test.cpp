/*
 * Pins a seeded random number generator to exact known outputs, so that a given seed keeps
 * producing the same numbers. It compares raw draws for edge-case seeds, then checks that the
 * double, ranged and byte forms derive from those same draws. The rest covers restarting a
 * sequence, ranges that use up no draw, refused arguments and drawing before seeding.
 */
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "level/RandomSeed.h"

using Game::Scripts::RandomSeed;

namespace {

// Uses a fresh generator per call, so no state carries over from one seed to the next.
std::vector<int> FirstFive(int seed) {
    RandomSeed random;
    random.Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(random.Next());
    return out;
}

struct KnownSequence {
    int seed;
    std::vector<int> next;
};

// Worked by hand from the generator's definition (a separate script of the seeding and sampling
// steps); the negation of the smallest int wraps, and |s| makes a seed and its negation equal.
class RandomSeedSequences : public ::testing::TestWithParam<KnownSequence> {};

TEST_P(RandomSeedSequences, ReproduceTheSubtractiveGeneratorBitForBit) {
    EXPECT_EQ(FirstFive(GetParam().seed), GetParam().next);
}

// Seeds 0 and INT32_MAX agree in four of the five values and differ only in the third, by 16, so a
// small slip in seeding could show there alone.
INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomSeedSequences,
    ::testing::Values(KnownSequence{0, {1976681210, 551155468, 2145952487, 324791282, 261666074}},
                      KnownSequence{8497197, {889223304, 36355399, 1619473797, 1580415848, 982017711}},
                      KnownSequence{-8497197, {889223304, 36355399, 1619473797, 1580415848, 982017711}},
                      KnownSequence{INT32_MIN, {787814235, 446536433, 2047446431, 542114668, 1948695961}},
                      KnownSequence{INT32_MAX, {1976681210, 551155468, 2145952471, 324791282, 261666074}}));

// The first raw draw for this seed is 889223304. Divided by INT32_MAX it gives 0.41407…, which
// makes 4 for Next(10) and -5 + 4 = -1 for Next(-5, 5). Each Reset goes back to that first draw.
TEST(RandomSeed, EveryDrawFormScalesTheSameSample) {
    RandomSeed random;
    random.Seed(8497197);
    EXPECT_EQ(random.NextDouble(), 0.41407686863750076);
    EXPECT_EQ(random.NextDouble(), 0.016929301906809816);

    random.Reset();
    std::vector<int> below10;
    for (int i = 0; i < 6; ++i)
        below10.push_back(random.Next(10));
    EXPECT_EQ(below10, (std::vector<int>{4, 0, 7, 7, 4, 5}));

    random.Reset();
    std::vector<int> around0;
    for (int i = 0; i < 6; ++i)
        around0.push_back(random.Next(-5, 5));
    EXPECT_EQ(around0, (std::vector<int>{-1, -5, 2, 2, -1, 0}));

    random.Reset();
    std::array<std::uint8_t, 8> bytes{};
    random.NextByte(bytes);
    // A byte is the low eight bits of a draw: 889223304 mod 256 = 136, and 36355399 mod 256 = 71.
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{136, 71, 133, 104, 175, 162, 152, 176}));

    // The whole int range: the difference is taken as unsigned 32 bits.
    random.Seed(12345);
    EXPECT_EQ(random.Next(INT32_MIN, INT32_MAX), 486753218);
    EXPECT_EQ(random.Next(INT32_MIN, INT32_MAX), 1481164126);
}

TEST(RandomSeed, ARangeOfOneOrLessReturnsMinWithoutDrawing) {
    RandomSeed random, reference;
    random.Seed(77);
    reference.Seed(77);
    EXPECT_EQ(random.Next(5, 6), 5);
    EXPECT_EQ(random.Next(3, 3), 3);
    // The two generators still agree, so neither the range of one value nor the empty range used
    // up a draw.
    EXPECT_EQ(random.Next(), reference.Next());
}

TEST(RandomSeed, SeedsAndResetsRestartTheSequence) {
    RandomSeed a, b;
    EXPECT_EQ(a.SeedNumber(), 0);
    a.Seed(-41);
    b.Seed(-41);
    // The seed is reported with its sign, although the sequence depends on its absolute value.
    EXPECT_EQ(a.SeedNumber(), -41);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.Next());
        EXPECT_EQ(first.back(), b.Next());
    }
    a.Reset();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Next(), first[static_cast<std::size_t>(i)]);
}

TEST(RandomSeed, BadArgumentsAreRefused) {
    RandomSeed random;
    random.Seed(1);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(2, 1), std::invalid_argument);
    // An upper bound of 0 is the limit case: it is accepted and returns 0, while -1 throws.
    EXPECT_EQ(random.Next(0), 0);
}

TEST(RandomSeed, AnUnseededSourceStillDraws) {
    RandomSeed random;
    double sample = random.NextDouble();
    EXPECT_GE(sample, 0.0);
    EXPECT_LT(sample, 1.0);
    EXPECT_EQ(random.SeedNumber(), 0);
}

} // namespace
