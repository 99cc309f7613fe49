#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace Game::Scripts {

/// A seeded pseudo-random source: Knuth's subtractive generator (the ran3 scheme) with the classic
/// seeding, reproduced bit for bit so that a level's layout is a pure function of its seed.
/// Equal seeds give equal sequences on every device. Main thread only.
class RandomSeed {
public:
    /// Not seeded yet: the first draw before any Seed seeds from the clock.
    RandomSeed() = default;

    /// Restarts the generator from this seed and remembers it.
    void Seed(int seed);
    /// Restarts from the last seed given (0 before any).
    void Reset() { Seed(_seedNumber); }
    int SeedNumber() const { return _seedNumber; }

    /// In [0, 2147483647).
    int Next();
    /// In [0, max); max < 0 throws std::invalid_argument.
    int Next(int max);
    /// In [min, max); min > max throws std::invalid_argument. A range of 0 or 1 returns min
    /// without drawing.
    int Next(int min, int max);
    /// In [0, 1).
    double NextDouble();
    /// Fills the buffer, one draw per byte.
    void NextByte(std::span<std::uint8_t> buffer);

private:
    /// The generator's state; elements 1 to 55 take part.
    struct Generator {
        std::array<std::int32_t, 56> seedArray{};
        int inext = 0;
        int inextp = 0;

        explicit Generator(int seed);
        /// The next raw value in [0, 2147483647).
        std::int32_t InternalSample();
    };

    Generator& Source();
    double Sample() { return Source().InternalSample() * (1.0 / 2147483647.0); }

    int _seedNumber = 0;
    bool _seeded = false;
    Generator _random{0};
};

} // namespace Game::Scripts
