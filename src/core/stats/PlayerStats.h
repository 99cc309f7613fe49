#pragma once
#include <string>
#include <string_view>

#include "core/stats/RegistryAccess.h"
#include "core/stats/StatDictionary.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Routine.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Plugins::TovStats {

/// The persistent stat registry, mirrored into the preference store. Filled once at start-up by
/// Initialize with the player data's declaration (which stays owned by the caller and becomes the
/// registry itself: loading replaces its entries). Dirty stats are written every 15 s of real time,
/// when the app is paused (once the start-up controller is initialized) and when it quits.
/// Everything resets when the engine shuts down, ready for the next start. Main thread only.
///
/// Errors raised to the caller: std::out_of_range for a key that is not registered (or any access
/// before Initialize), Models::InvalidCastException for a type that is not the stat's kind.
class PlayerStats {
public:
    /// Level Info: the Debug lines of loading and saving show only when a test lowers it.
    static inline Logging::TovLog Log{"PlayerStats", Logging::DebugLevels::Info};

    /// Keeps stats as the registry, loads every key the store holds and writes the default of every
    /// key it does not, subscribes to pause and quit and starts the periodic save. A stat of a kind
    /// the store cannot keep stops it with InvalidCastException "Wrong Type {kind} in default player
    /// data dictionary " (the keys before it are loaded, nothing after it is done).
    static void Initialize(StatDictionary& stats);
    static bool HasStat(std::string_view statKey);

    /// The value; a failure is logged at Error ("{key} does NOT exist in DefaultPlayerStats.") and
    /// rethrown.
    template <class T> static T Get(std::string_view statKey);
    /// Writes the value (clamped); a failure is logged and rethrown as for Get.
    template <class T> static void Set(std::string_view statKey, const T& value);
    /// The bounds of an int, float or long stat (T its kind).
    template <class T> static T GetMin(std::string_view statKey) {
        return RegistryAccess::Ranged<T>(_stats, statKey).Min;
    }
    template <class T> static T GetMax(std::string_view statKey) {
        return RegistryAccess::Ranged<T>(_stats, statKey).Max;
    }
    /// The registered stat object (handles subscribe to its Changed); a failure is logged and
    /// rethrown as for Get. Loading replaces the objects, so subscribe after Initialize.
    static Models::BaseStat& GetStat(std::string_view statKey);

    // Steps of the store's work, public for tests.
    /// Replaces the key's entry by one holding the stored value (list, dictionary and object stats
    /// keep their object and take the text).
    static void PopulateFromPlayerPrefs(const std::string& key);
    /// Writes the stat's value to the store with the setter of its kind.
    static void SaveToPlayerPrefs(const std::string& key, const Models::StatType& type);
    /// Saves the dirty stats, then waits waitTime seconds of real time, forever.
    static Engine::Routine SavePlayerStatsCoroutine(int waitTime);
    /// Writes every dirty stat and clears its flag (raising nothing).
    static void SaveDirtyStats();
    static void OnAppQuit();
    static void OnPauseStateChanged(bool isPaused);

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;

    static inline StatDictionary* _stats = nullptr;
};

template <class T> T PlayerStats::Get(std::string_view statKey) {
    return RegistryAccess::Reported(Log, statKey,
                                    [statKey] { return RegistryAccess::StatIn(_stats, statKey).Get<T>(); });
}

template <class T> void PlayerStats::Set(std::string_view statKey, const T& value) {
    RegistryAccess::Reported(Log, statKey,
                             [statKey, &value] { RegistryAccess::StatIn(_stats, statKey).Set<T>(value); });
}

} // namespace Tovane::Plugins::TovStats
