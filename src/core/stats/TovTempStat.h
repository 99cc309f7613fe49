#pragma once
#include <cstdint>
#include <string>

#include "core/stats/StatHandle.h"
#include "core/stats/TempStats.h"
#include "core/stats/TovPlayerStat.h"
#include "platform/system/DateTime.h"

namespace Tovane::TovStats::TempStats {

/// A handle to a stat of the run-only registry (TempStats); otherwise like TovPlayerStat.
template <class T> class TovTempStat : public Plugins::TovStats::StatHandle<T, Plugins::TovStats::TempStats> {
    using Handle = Plugins::TovStats::StatHandle<T, Plugins::TovStats::TempStats>;

public:
    using Handle::Handle;
};

// The named handles of this family reach the persistent registry, like TovPlayerStat; only the
// generic TovTempStat reaches the run-only one.
class TovTempBooleanStat final : public Stats::TovPlayerStat<bool> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovTempDateStat final : public Stats::TovPlayerStat<Engine::DateTime> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovTempFloatStat final : public Stats::TovPlayerStat<float> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovTempIntegerStat final : public Stats::TovPlayerStat<int> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovTempLongStat final : public Stats::TovPlayerStat<std::int64_t> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovTempStringStat final : public Stats::TovPlayerStat<std::string> {
public:
    using TovPlayerStat::TovPlayerStat;
};

} // namespace Tovane::TovStats::TempStats
