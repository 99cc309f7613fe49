/*
 * Draws every number from one shared xorshift128 state, so each call shifts what later calls
 * return. Next advances the state, value scales its output to a float, and the ranges and shapes
 * build on these two. The shape functions retry until a point fits, so they use a varying number
 * of draws.
 */
#include "platform/math/Random.h"

#include <cmath>
#include <random>

namespace Engine {
namespace {

struct State {
    std::uint32_t x, y, z, w;
};

State Seeded(std::uint32_t seed) {
    // The usual xorshift128 seeding: each word from the previous by the Mersenne Twister multiplier.
    State s{};
    s.x = seed;
    // The added 1 keeps the state from being all zero, where xorshift would stay forever: seed 0
    // gives y = 1.
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

// Seeded from the system on first use; InitState then overwrites the same object.
State& Current() {
    static State state = Seeded(std::random_device{}());
    return state;
}

// Uniform in [-1, 1].
float Signed() {
    return Random::value() * 2.0f - 1.0f;
}

} // namespace

void Random::InitState(int seed) {
    Current() = Seeded(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::Next() {
    State& s = Current();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float Random::value() {
    // Keeps 23 bits, which a float holds exactly, and divides by their maximum so that 1 can be
    // reached.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Prevents a modulo by zero, and returns without advancing the sequence.
    if (minInclusive == maxExclusive) return minInclusive;
    // 64 bits, because the distance between two ints can overflow an int. Range(5, 2) has span -3
    // and step 0 to 2, giving 5, 4 or 3.
    std::int64_t span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    std::int64_t step =
        static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(span < 0 ? -span : span));
    return static_cast<int>(span > 0 ? minInclusive + step : minInclusive - step);
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Signed(), Signed(), Signed());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float sqr = glm::dot(p, p);
        // Points too near the centre are redrawn, since dividing by their tiny length would be
        // inexact or undefined.
        if (sqr > 1e-6f) return p / std::sqrt(sqr);
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Signed(), Signed());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace Engine
