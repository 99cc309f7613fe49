#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/stats/StatKeys.h"
#include "core/stats/TempStats.h"
#include "core/stats/TovPlayerStat.h"
#include "platform/Event.h"

namespace Tovane::TovStats::TempStats {

/// A handle to a stat of the run-only registry (TempStats); otherwise like TovPlayerStat.
template <class T> class TovTempStat {
public:
    TovTempStat() = default;
    explicit TovTempStat(std::string statKey) : _statKey(std::move(statKey)) {}

    T Value() const { return Plugins::TovStats::TempStats::Get<T>(_statKey); }
    void SetValue(const T& value) const { Plugins::TovStats::TempStats::Set<T>(_statKey, value); }
    Engine::Event<>& Changed() const { return Plugins::TovStats::TempStats::GetStat(_statKey).Changed; }

    const std::string& StatKey() const { return _statKey; }
    std::span<const Plugins::TovStats::StatKeys::Entry> ValueList() const { return _valueList; }

    template <class V> void Fields(V& v) { v("_statKey", _statKey); }

protected:
    std::string _statKey;
    std::span<const Plugins::TovStats::StatKeys::Entry> _valueList = Plugins::TovStats::StatKeys::All();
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
