#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/stats/PlayerStats.h"
#include "core/stats/StatKeys.h"
#include "platform/Event.h"
#include "platform/system/DateTime.h"

namespace Tovane::TovStats::Stats {

/// A handle kept in a field: a stat key (one of StatKeys) and typed access to that stat of the
/// persistent registry. Loadable from data (the field "_statKey"). Every access goes through
/// PlayerStats and fails as it does (std::out_of_range for a key that is not registered, or before
/// start-up; Models::InvalidCastException for a stat of another kind).
template <class T> class TovPlayerStat {
public:
    TovPlayerStat() = default;
    explicit TovPlayerStat(std::string statKey) : _statKey(std::move(statKey)) {}

    T Value() const { return Plugins::TovStats::PlayerStats::Get<T>(_statKey); }
    void SetValue(const T& value) const { Plugins::TovStats::PlayerStats::Set<T>(_statKey, value); }
    /// The Changed event of the registered stat. Loading replaces the stat objects: subscribe after
    /// start-up.
    Engine::Event<>& Changed() const { return Plugins::TovStats::PlayerStats::GetStat(_statKey).Changed; }

    const std::string& StatKey() const { return _statKey; }
    /// The keys to choose from: (constant name, key) of every StatKeys constant.
    std::span<const Plugins::TovStats::StatKeys::Entry> ValueList() const { return _valueList; }

    template <class V> void Fields(V& v) { v("_statKey", _statKey); }

protected:
    std::string _statKey;
    std::span<const Plugins::TovStats::StatKeys::Entry> _valueList = Plugins::TovStats::StatKeys::All();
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
