#pragma once
#include <cstddef>
#include <string>

namespace App {

/// What a long run must not keep growing: the process's resident memory and the engine's live counts.
struct EngineResources {
    /// Resident set in KiB, from /proc/self/statm; 0 where that cannot be read.
    long residentKb = 0;
    /// Game objects in the loaded scenes, children included.
    int objects = 0;
    std::size_t routines = 0;
    std::size_t subscriptions = 0;
    /// Parked instances over all object pools.
    int pooled = 0;
    int tweens = 0;

    /// The figures of the running engine now.
    static EngineResources Sample();
    /// "41236 KB resident, 820 objects, 12 routines, 318 subscriptions, 64 pooled, 0 tweens".
    std::string Line() const;
};

} // namespace App
