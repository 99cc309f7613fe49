#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/stats/StatRevision.h"

namespace Tovane::Plugins::TovStats {

/// A stat of Registry (PlayerStats or TempStats) read through the registry again only after
/// StatRevision moved: for values read every frame that change on rare events. Fails as the
/// registry's Get does, every time until a read succeeds.
template <class T, class Registry> class CachedStat {
    // Values held by copy: a container stat's text can change in place.
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::int64_t>,
                  "cached reads are for number and flag stats");

public:
    /// statKey must outlive the cache (one of StatKeys).
    explicit CachedStat(std::string_view statKey) : _statKey(statKey) {}

    T Value() const {
        const std::uint64_t revision = StatRevision::Current();
        if (_readAt != revision) {
            _value = Registry::template Get<T>(_statKey);
            _readAt = revision;
        }
        return _value;
    }

private:
    std::string_view _statKey;
    mutable T _value{};
    /// The revision starts at 1: 0 is never current.
    mutable std::uint64_t _readAt = 0;
};

} // namespace Tovane::Plugins::TovStats
