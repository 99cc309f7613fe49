#pragma once
#include <cstdint>

namespace Tovane::Plugins::TovStats {

/// Moves on every change that can alter what a stat read returns: a write that changed a value, an
/// entry added or replaced, a value loaded, a registry set up or dropped. A value read while it stood
/// still is still current. Main thread only, as the registries.
class StatRevision {
public:
    static std::uint64_t Current() { return _current; }
    static void Advance() { ++_current; }

private:
    static inline std::uint64_t _current = 1;
};

} // namespace Tovane::Plugins::TovStats
