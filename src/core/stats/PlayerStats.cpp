#include "core/stats/PlayerStats.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "core/stats/BoolStat.h"
#include "core/stats/DateStat.h"
#include "core/stats/StringStat.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/DateTime.h"
#include "runtime/coroutines/CoroutineController.h"
#include "core/session/ApplicationEvents.h"

namespace Tovane::Plugins::TovStats {
namespace {

using Engine::DateTime;
using Engine::PlayerPrefs;
using Models::BaseStat;
using Models::StatType;
using Session::ApplicationEvents;

constexpr const char* LoadTag = "PopulateFromPlayerPrefs";
constexpr const char* SaveTag = "SaveToPlayerPrefs";
constexpr const char* DirtyTag = "SaveTimerCoroutine";

// The cached pause and quit handlers; 0 while not subscribed.
Engine::Event<bool>::Handle pauseHandle = 0;
Engine::Event<>::Handle quitHandle = 0;

Models::InvalidCastException WrongType(const StatType& type) {
    return Models::InvalidCastException("Wrong Type " + type.Name() + " in default player data dictionary ");
}

/// The stat as the class its kind is kept in; InvalidCastException when it is another class.
template <class S> S& As(BaseStat& stat, const std::string& key) {
    auto* typed = dynamic_cast<S*>(&stat);
    if (!typed)
        throw Models::InvalidCastException("The stat " + key + " of kind " + stat.GetStatType().Name() +
                                           " is not kept as the store expects.");
    return *typed;
}

void LogLoaded(const std::string& value, const std::string& key, const char* keyWord = "Key") {
    PlayerStats::Log.Debug("Value " + value + " with " + keyWord + " " + key + " Loaded", LoadTag);
}

/// The stored date: plain ticks, or the older binary form (logged). Nothing for data no date has.
std::optional<DateTime> StoredDate(std::int64_t raw) {
    if (raw >= 0 && raw <= DateTime::MaxTicks) return DateTime(raw);
    PlayerStats::Log.Debug("Incoming value was saved as Binary", LoadTag);
    return DateTime::TryFromBinary(raw);
}

void LoadDate(StatDictionary& stats, const std::string& key) {
    auto& old = As<Models::DateStat>(stats.At(key), key);
    std::int64_t raw = PlayerPrefs::GetLong(key, old.Current);
    std::optional<DateTime> date = StoredDate(raw);
    if (!date) {
        PlayerStats::Log.Error("Value " + std::to_string(raw) + " with key " + key +
                                   " is not a date; the default is kept",
                               LoadTag);
        date = DateTime(old.Current);
    }
    stats.Replace(key, std::make_shared<Models::DateStat>(date->Ticks()));
    LogLoaded(date->ToString(), key, "key");
}

} // namespace

void PlayerStats::Initialize(StatDictionary& stats) {
    _stats = &stats;
    for (const auto& [key, stat] : stats) {
        if (PlayerPrefs::HasKey(key))
            PopulateFromPlayerPrefs(key);
        else
            SaveToPlayerPrefs(key, stat->GetStatType());
    }
    if (!pauseHandle)
        pauseHandle = ApplicationEvents::PauseStateChanged.Add(&PlayerStats::OnPauseStateChanged);
    if (!quitHandle) quitHandle = ApplicationEvents::ApplicationQuit.Add(&PlayerStats::OnAppQuit);
    Coroutines::CoroutineController::StartCoroutine(SavePlayerStatsCoroutine(15));
}

bool PlayerStats::HasStat(std::string_view statKey) {
    return _stats && _stats->ContainsKey(statKey);
}

BaseStat& PlayerStats::GetStat(std::string_view statKey) {
    return RegistryAccess::Reported(
        Log, statKey, [statKey]() -> BaseStat& { return RegistryAccess::StatIn(_stats, statKey); });
}

void PlayerStats::PopulateFromPlayerPrefs(const std::string& key) {
    StatDictionary& stats = *_stats;
    BaseStat& stat = stats.At(key);
    StatType type = stat.GetStatType();
    // Missing values and values stored with another kind read as the registered default.
    if (type == StatType::Of<int>()) {
        auto& old = As<Models::IntStat>(stat, key);
        int value = PlayerPrefs::GetInt(key, old.Current);
        stats.Replace(key, std::make_shared<Models::IntStat>(old.Min, old.Max, value));
        LogLoaded(std::to_string(value), key);
    } else if (type == StatType::Of<float>()) {
        auto& old = As<Models::FloatStat>(stat, key);
        float value = PlayerPrefs::GetFloat(key, old.Current);
        stats.Replace(key, std::make_shared<Models::FloatStat>(old.Min, old.Max, value));
        LogLoaded(Models::FloatText(value), key);
    } else if (type == StatType::Of<std::string>()) {
        std::string value = PlayerPrefs::GetString(key, As<Models::StringStat>(stat, key).Current);
        stats.Replace(key, std::make_shared<Models::StringStat>(value));
        LogLoaded(value, key);
    } else if (type.IsTextContainer()) {
        auto& container = As<Models::StringStat>(stat, key);
        std::string text = PlayerPrefs::GetString(key, container.Current);
        container.Reconstruct(text);
        LogLoaded(text, key);
    } else if (type == StatType::Of<bool>()) {
        bool value = PlayerPrefs::GetBool(key, As<Models::BoolStat>(stat, key).Current);
        stats.Replace(key, std::make_shared<Models::BoolStat>(value));
        LogLoaded(value ? "True" : "False", key);
    } else if (type == StatType::Of<std::int64_t>()) {
        auto& old = As<Models::LongStat>(stat, key);
        std::int64_t value = PlayerPrefs::GetLong(key, old.Current);
        stats.Replace(key, std::make_shared<Models::LongStat>(old.Min, old.Max, value));
        LogLoaded(std::to_string(value), key, "key");
    } else if (type == StatType::Of<DateTime>()) {
        LoadDate(stats, key);
    } else {
        throw WrongType(type);
    }
}

void PlayerStats::SaveToPlayerPrefs(const std::string& key, const StatType& type) {
    std::string text;
    if (type == StatType::Of<int>()) {
        int value = Get<int>(key);
        PlayerPrefs::SetInt(key, value);
        text = std::to_string(value);
    } else if (type == StatType::Of<float>()) {
        float value = Get<float>(key);
        PlayerPrefs::SetFloat(key, value);
        text = Models::FloatText(value);
    } else if (type == StatType::Of<std::string>()) {
        text = Get<std::string>(key);
        PlayerPrefs::SetString(key, text);
    } else if (type == StatType::Of<bool>()) {
        bool value = Get<bool>(key);
        PlayerPrefs::SetBool(key, value);
        text = value ? "True" : "False";
    } else if (type == StatType::Of<std::int64_t>()) {
        std::int64_t value = Get<std::int64_t>(key);
        PlayerPrefs::SetLong(key, value);
        text = std::to_string(value);
    } else if (type == StatType::Of<DateTime>()) {
        DateTime value = Get<DateTime>(key);
        PlayerPrefs::SetLong(key, value.Ticks());
        text = value.ToString();
    } else if (type.IsTextContainer()) {
        PlayerPrefs::SetString(key, As<Models::StringStat>(_stats->At(key), key).Current);
        return;
    } else {
        throw WrongType(type);
    }
    Log.Debug("Value " + text + " with Key " + key + " Saved", SaveTag);
}

Engine::Routine PlayerStats::SavePlayerStatsCoroutine(int waitTime) {
    while (true) {
        SaveDirtyStats();
        co_yield Engine::WaitForSecondsRealtime{static_cast<float>(waitTime)};
    }
}

void PlayerStats::SaveDirtyStats() {
    if (!_stats) return;
    for (const auto& [key, stat] : *_stats) {
        if (!stat->IsDirty()) continue;
        StatType type = stat->GetStatType();
        SaveToPlayerPrefs(key, type);
        stat->ClearDirty();
        Log.Debug(" " + key + " stat saved as " + type.Name(), DirtyTag);
    }
}

void PlayerStats::OnAppQuit() {
    SaveDirtyStats();
}

void PlayerStats::OnPauseStateChanged(bool isPaused) {
    if (isPaused) SaveDirtyStats();
}

const Engine::ResetAfterEachEngine PlayerStats::_resetAfterEachEngine(&PlayerStats::Reset);

void PlayerStats::Reset() {
    ApplicationEvents::PauseStateChanged.Remove(pauseHandle);
    ApplicationEvents::ApplicationQuit.Remove(quitHandle);
    pauseHandle = 0;
    quitHandle = 0;
    _stats = nullptr;
    Log.DebugLevel = Logging::DebugLevels::Info;
}

} // namespace Tovane::Plugins::TovStats
