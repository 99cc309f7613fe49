#pragma once
#include <span>
#include <string>

#include "core/stats/StatKeys.h"
#include "platform/core/Event.h"

namespace Tovane::Plugins::TovStats {

/// What every stat handle holds: a stat key (one of StatKeys) and typed access to that stat of
/// Registry (PlayerStats or TempStats). Loadable from data (the field "_statKey"). Every access goes
/// through the registry and fails as it does (std::out_of_range for a key that is not registered, or
/// before start-up; Models::InvalidCastException for a stat of another kind).
template <class T, class Registry> class StatHandle {
public:
    StatHandle() = default;
    explicit StatHandle(std::string statKey) : _statKey(std::move(statKey)) {}

    T Value() const { return Registry::template Get<T>(_statKey); }
    void SetValue(const T& value) const { Registry::template Set<T>(_statKey, value); }
    /// The Changed event of the registered stat. Loading replaces the stat objects: subscribe after
    /// start-up.
    Engine::Event<>& Changed() const { return Registry::GetStat(_statKey).Changed; }

    const std::string& StatKey() const { return _statKey; }
    /// The keys to choose from: (constant name, key) of every StatKeys constant.
    std::span<const StatKeys::Entry> ValueList() const { return _valueList; }

    template <class V> void Fields(V& v) { v("_statKey", _statKey); }

protected:
    std::string _statKey;
    std::span<const StatKeys::Entry> _valueList = StatKeys::All();
};

} // namespace Tovane::Plugins::TovStats
