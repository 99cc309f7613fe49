#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {

/// The engine's global pseudo-random source: one process-wide xorshift128 state, seeded from the
/// system at start. Tests call InitState for a repeatable sequence. Main thread only.
class Random {
public:
    /// Restarts the sequence from this seed; equal seeds give equal sequences.
    static void InitState(int seed);
    /// A float in [0, 1], both ends included.
    static float value();
    /// A float in [min, max], both ends included (the bounds may come in either order).
    static float Range(float minInclusive, float maxInclusive);
    /// An int in [min, max): max is never returned; min when they are equal. With min > max the
    /// result lies in (max, min].
    static int Range(int minInclusive, int maxExclusive);
    /// A point inside or on the sphere of radius 1, uniformly.
    static glm::vec3 insideUnitSphere();
    /// A point on the sphere of radius 1, uniformly.
    static glm::vec3 onUnitSphere();
    /// A point inside or on the circle of radius 1, uniformly.
    static glm::vec2 insideUnitCircle();

private:
    static std::uint32_t Next();
};

} // namespace Engine
