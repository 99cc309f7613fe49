#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/stats/RangedStats.h"
#include "core/stats/StatDictionary.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Plugins::TovStats::RegistryAccess {

/// The registry's stat under the key; std::out_of_range when there is no registry yet or no such key.
inline Models::BaseStat& StatIn(const StatDictionary* registry, std::string_view key) {
    if (!registry)
        throw std::out_of_range("The key " + std::string(key) + " is not registered: no stats yet.");
    return registry->At(key);
}

/// The stat as a ranged stat of T (int, float or long); InvalidCastException when it is another kind.
template <class T> const Models::RangedStat<T>& Ranged(const StatDictionary* registry, std::string_view key) {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::int64_t>,
                  "bounds exist for int, float and long stats");
    Models::BaseStat& stat = StatIn(registry, key);
    auto* ranged = dynamic_cast<const Models::RangedStat<T>*>(&stat);
    if (!ranged)
        throw Models::InvalidCastException("The stat " + std::string(key) + " holds " +
                                           stat.GetStatType().Name() + ", not " +
                                           Models::StatType::Of<T>().Name() + ".");
    return *ranged;
}

/// Logs a failed access to the key at Error: "{key} does NOT exist in DefaultPlayerStats.".
void LogMissing(const Logging::TovLog& log, std::string_view key);

/// What access() returns; a failure is logged (LogMissing) and passes on to the caller.
template <class Access>
decltype(auto) Reported(const Logging::TovLog& log, std::string_view key, Access access) {
    try {
        return access();
    } catch (...) {
        LogMissing(log, key);
        throw;
    }
}

} // namespace Tovane::Plugins::TovStats::RegistryAccess
