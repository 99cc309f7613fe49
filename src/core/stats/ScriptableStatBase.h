#pragma once
#include <cstdint>
#include <string>

#include "core/stats/PlayerStats.h"
#include "core/stats/StatHandle.h"
#include "platform/core/Object.h"
#include "platform/system/DateTime.h"

namespace Game::Scripts::TovScriptableStats {

/// The data-asset twin of TovPlayerStat: a stat key and typed access to that stat of the
/// persistent registry, failing as PlayerStats does. Loaded by Resources from a ".stat" file:
///
///     {"type": "TovIntegerStat", "fields": {"_statKey": "PlayerCoin"}}
///
/// The asset belongs to Resources (freed by UnloadAsset or when the engine shuts down).
template <class T>
class ScriptableStatBase
    : public Engine::Object,
      public Tovane::Plugins::TovStats::StatHandle<T, Tovane::Plugins::TovStats::PlayerStats> {
    using Handle = Tovane::Plugins::TovStats::StatHandle<T, Tovane::Plugins::TovStats::PlayerStats>;

public:
    using Handle::Handle;

protected:
    void DestroyNow() override { delete this; }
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
