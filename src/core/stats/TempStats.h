#pragma once
#include <string_view>

#include "core/stats/RegistryAccess.h"
#include "core/stats/StatDictionary.h"
#include "platform/core/EngineSystem.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Plugins::TovStats {

/// The run-only stat registry: values live while the app runs and are never loaded or saved. The
/// declaration handed to Initialize stays owned by the caller and becomes the registry. Resets when
/// the engine shuts down. Errors as PlayerStats (std::out_of_range, Models::InvalidCastException).
class TempStats {
public:
    /// Logs under "PlayerStats", level Info.
    static inline Logging::TovLog Log{"PlayerStats", Logging::DebugLevels::Info};

    static void Initialize(StatDictionary& stats);

    /// The value; a failure passes to the caller without a log.
    template <class T> static T Get(std::string_view statKey) {
        return RegistryAccess::StatIn(_stats, statKey).Get<T>();
    }
    /// Writes the value (clamped); a failure is logged at Error ("{key} does NOT exist in
    /// DefaultPlayerStats.") and rethrown.
    template <class T> static void Set(std::string_view statKey, const T& value) {
        RegistryAccess::Reported(
            Log, statKey, [statKey, &value] { RegistryAccess::StatIn(_stats, statKey).Set<T>(value); });
    }
    template <class T> static T GetMin(std::string_view statKey) {
        return RegistryAccess::Ranged<T>(_stats, statKey).Min;
    }
    template <class T> static T GetMax(std::string_view statKey) {
        return RegistryAccess::Ranged<T>(_stats, statKey).Max;
    }
    /// The registered stat object (handles subscribe to its Changed); failures pass as for Get.
    static Models::BaseStat& GetStat(std::string_view statKey) {
        return RegistryAccess::StatIn(_stats, statKey);
    }

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;

    static inline StatDictionary* _stats = nullptr;
};

} // namespace Tovane::Plugins::TovStats
