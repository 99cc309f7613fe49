/*
 * Produces repeatable numbers by subtracting entries of a 55-value ring that two cursors walk,
 * writing each result back. Public draws reach the ring through Source, which seeds it from the
 * clock if nothing else has, and scale the raw sample to the wanted range. Each sample changes the
 * ring, so equal seeds match only while the calls match too.
 */
#include "level/RandomSeed.h"

#include <chrono>
#include <stdexcept>

namespace Game::Scripts {
namespace {

constexpr std::int32_t kBig = 2147483647;
constexpr std::int32_t kSeed = 161803398;

/// Two's-complement arithmetic that wraps, as the generator's 32-bit integers do.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    // Done unsigned because signed overflow is undefined behaviour.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The lowest 32-bit value has no positive counterpart and comes back unchanged.
std::int32_t WrapAbs(std::int32_t a) {
    return a < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)) : a;
}

// Lifts a negative difference back into range: -5 becomes 2147483642.
std::int32_t PlusBigWhenNegative(std::int32_t a) {
    return a < 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(kBig))
                 : a;
}

} // namespace

RandomSeed::Generator::Generator(int seed) {
    std::int32_t mj = WrapSub(kSeed, WrapAbs(seed));
    seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so slots 1 to 54 are each filled once, in the order 21, 42, 8
        // and so on.
        int ii = (21 * i) % 55;
        seedArray[static_cast<std::size_t>(ii)] = mk;
        mk = PlusBigWhenNegative(WrapSub(mj, mk));
        mj = seedArray[static_cast<std::size_t>(ii)];
    }
    // Each slot is mixed with the one 31 places ahead on the ring: slot 1 with 32, slot 25 with 1.
    for (int round = 0; round < 4; ++round)
        for (std::size_t i = 1; i < 56; ++i)
            seedArray[i] = PlusBigWhenNegative(WrapSub(seedArray[i], seedArray[1 + (i + 30) % 55]));
    inext = 0;
    inextp = 31;
}

std::int32_t RandomSeed::Generator::InternalSample() {
    // Both cursors step from 55 to 1, which skips slot 0 and keeps them 31 places apart on the
    // ring.
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    std::int32_t r = PlusBigWhenNegative(
        WrapSub(seedArray[static_cast<std::size_t>(inext)], seedArray[static_cast<std::size_t>(inextp)]));
    seedArray[static_cast<std::size_t>(inext)] = r;
    return r;
}

void RandomSeed::Seed(int seed) {
    _seedNumber = seed;
    _random = Generator(seed);
    _seeded = true;
}

RandomSeed::Generator& RandomSeed::Source() {
    if (!_seeded) {
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        // The clock value is not stored in _seedNumber, so a later Reset does not repeat this
        // sequence.
        _random = Generator(static_cast<int>(ticks));
        _seeded = true;
    }
    return _random;
}

int RandomSeed::Next() {
    return static_cast<int>(Sample() * kBig);
}

int RandomSeed::Next(int max) {
    if (max < 0) throw std::invalid_argument("RandomSeed.Next: max must not be negative");
    // The cast drops the fraction: a sample of 0.5 with max 7 gives 3. A max of 0 gives 0 but
    // still uses up a draw.
    return static_cast<int>(Sample() * max);
}

int RandomSeed::Next(int min, int max) {
    if (min > max) throw std::invalid_argument("RandomSeed.Next: min must not exceed max");
    // Unsigned, so that a range wider than int fits: the full int span gives 4294967295.
    std::uint32_t range = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    if (range <= 1) return min;
    return static_cast<int>(min + static_cast<std::int64_t>(Sample() * range));
}

double RandomSeed::NextDouble() {
    return Sample();
}

void RandomSeed::NextByte(std::span<std::uint8_t> buffer) {
    for (std::uint8_t& byte : buffer)
        byte = static_cast<std::uint8_t>(Source().InternalSample() % 256);
}

} // namespace Game::Scripts
