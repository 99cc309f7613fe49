#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/stats/PlayerStats.h"
#include "core/stats/StatKeys.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/system/DateTime.h"

namespace Game::Scripts::TovScriptableStats {

/// The data-asset twin of TovPlayerStat: a stat key and typed access to that stat of the
/// persistent registry, failing as PlayerStats does. Loaded by Resources from a ".stat" file:
///
///     {"type": "TovIntegerStat", "fields": {"_statKey": "PlayerCoin"}}
///
/// The asset belongs to Resources (freed by UnloadAsset or when the engine shuts down).
template <class T> class ScriptableStatBase : public Engine::Object {
public:
    ScriptableStatBase() = default;
    explicit ScriptableStatBase(std::string statKey) : _statKey(std::move(statKey)) {}

    T Value() const { return Tovane::Plugins::TovStats::PlayerStats::Get<T>(_statKey); }
    void SetValue(const T& value) const { Tovane::Plugins::TovStats::PlayerStats::Set<T>(_statKey, value); }
    /// The Changed event of the registered stat; subscribe after start-up.
    Engine::Event<>& Changed() const {
        return Tovane::Plugins::TovStats::PlayerStats::GetStat(_statKey).Changed;
    }

    const std::string& StatKey() const { return _statKey; }
    std::span<const Tovane::Plugins::TovStats::StatKeys::Entry> ValueList() const { return _valueList; }

    template <class V> void Fields(V& v) { v("_statKey", _statKey); }

protected:
    void DestroyNow() override { delete this; }

    std::string _statKey;
    std::span<const Tovane::Plugins::TovStats::StatKeys::Entry> _valueList =
        Tovane::Plugins::TovStats::StatKeys::All();
};

class TovBoolStat final : public ScriptableStatBase<bool> {
public:
    using ScriptableStatBase::ScriptableStatBase;
};
class TovDateStat final : public ScriptableStatBase<Engine::DateTime> {
public:
    using ScriptableStatBase::ScriptableStatBase;
};
class TovFloatStat final : public ScriptableStatBase<float> {
public:
    using ScriptableStatBase::ScriptableStatBase;
};
class TovIntegerStat final : public ScriptableStatBase<int> {
public:
    using ScriptableStatBase::ScriptableStatBase;
};
class TovLongStat final : public ScriptableStatBase<std::int64_t> {
public:
    using ScriptableStatBase::ScriptableStatBase;
};
class TovStringStat final : public ScriptableStatBase<std::string> {
public:
    using ScriptableStatBase::ScriptableStatBase;
};

/// The extension of stat asset files.
inline constexpr const char* kStatAssetExtension = ".stat";

/// Reads a ".stat" file into a new stat asset; null after logging one error naming the file.
Engine::Object* LoadStatAsset(const std::string& file);

} // namespace Game::Scripts::TovScriptableStats
