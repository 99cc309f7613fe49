#pragma once
#include <cstdint>
#include <string>

#include "core/stats/PlayerStats.h"
#include "core/stats/StatHandle.h"
#include "platform/system/DateTime.h"

namespace Tovane::TovStats::Stats {

/// A handle kept in a field: a stat key and typed access to that stat of the persistent registry
/// (PlayerStats), failing as it does.
template <class T>
class TovPlayerStat : public Plugins::TovStats::StatHandle<T, Plugins::TovStats::PlayerStats> {
    using Handle = Plugins::TovStats::StatHandle<T, Plugins::TovStats::PlayerStats>;

public:
    using Handle::Handle;
};

class TovBooleanStat final : public TovPlayerStat<bool> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovDateStat final : public TovPlayerStat<Engine::DateTime> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovFloatStat final : public TovPlayerStat<float> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovIntegerStat final : public TovPlayerStat<int> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovLongStat final : public TovPlayerStat<std::int64_t> {
public:
    using TovPlayerStat::TovPlayerStat;
};
class TovStringStat final : public TovPlayerStat<std::string> {
public:
    using TovPlayerStat::TovPlayerStat;
};

} // namespace Tovane::TovStats::Stats
