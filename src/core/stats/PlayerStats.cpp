#include "core/stats/PlayerStats.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "core/session/ApplicationEvents.h"
#include "core/stats/BoolStat.h"
#include "core/stats/DateStat.h"
#include "core/stats/StatRevision.h"
#include "core/stats/StringStat.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/DateTime.h"
#include "runtime/coroutines/CoroutineController.h"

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

/// The stored date: plain ticks, or the older binary form (logged). Nothing for data no date has.
std::optional<DateTime> StoredDate(std::int64_t raw) {
    if (raw >= 0 && raw <= DateTime::MaxTicks) return DateTime(raw);
    PlayerStats::Log.Debug("Incoming value was saved as Binary", LoadTag);
    return DateTime::TryFromBinary(raw);
}

/// One kind of stat the store keeps, described once for loading and saving.
struct StoredKind {
    bool (*matches)(const StatType& type);
    /// Replaces the key's stat by one holding the stored value (missing values and values stored with
    /// another kind read as the registered default); the text the load line shows.
    std::string (*load)(StatDictionary& stats, const std::string& key);
    /// Writes the key's value with the setter of its kind; the text the save line shows, none when the
    /// save goes unlogged.
    std::optional<std::string> (*save)(const std::string& key);
    /// How the load line spells "key".
    const char* keyWord = "Key";
};

/// A number kind: the loaded stat keeps the registered bounds.
template <class S, auto Read> std::string LoadRanged(StatDictionary& stats, const std::string& key) {
    auto& old = As<S>(stats.At(key), key);
    auto loaded = std::make_shared<S>(old.Min, old.Max, Read(key, old.Current));
    stats.Replace(key, loaded);
    return loaded->ValueText();
}

template <class S, auto Read> std::string LoadPlain(StatDictionary& stats, const std::string& key) {
    auto loaded = std::make_shared<S>(Read(key, As<S>(stats.At(key), key).Current));
    stats.Replace(key, loaded);
    return loaded->ValueText();
}

template <class T, auto Write> std::optional<std::string> SaveValue(const std::string& key) {
    Write(key, PlayerStats::Get<T>(key));
    return PlayerStats::GetStat(key).ValueText();
}

std::string LoadDate(StatDictionary& stats, const std::string& key) {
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
    return date->ToString();
}

std::optional<std::string> SaveDate(const std::string& key) {
    DateTime value = PlayerStats::Get<DateTime>(key);
    PlayerPrefs::SetLong(key, value.Ticks());
    return value.ToString();
}

/// List, dictionary and object stats keep their object and take the stored text.
std::string LoadText(StatDictionary& stats, const std::string& key) {
    auto& container = As<Models::StringStat>(stats.At(key), key);
    std::string text = PlayerPrefs::GetString(key, container.Current);
    container.Reconstruct(text);
    return text;
}

/// Container saves are not logged.
std::optional<std::string> SaveText(const std::string& key) {
    PlayerPrefs::SetString(key, As<Models::StringStat>(PlayerStats::GetStat(key), key).Current);
    return std::nullopt;
}

template <class T> bool Is(const StatType& type) {
    return type == StatType::Of<T>();
}

bool IsTextContainer(const StatType& type) {
    return type.IsTextContainer();
}

constexpr StoredKind kStoredKinds[] = {
    {&Is<int>, &LoadRanged<Models::IntStat, &PlayerPrefs::GetInt>, &SaveValue<int, &PlayerPrefs::SetInt>},
    {&Is<float>, &LoadRanged<Models::FloatStat, &PlayerPrefs::GetFloat>,
     &SaveValue<float, &PlayerPrefs::SetFloat>},
    {&Is<std::int64_t>, &LoadRanged<Models::LongStat, &PlayerPrefs::GetLong>,
     &SaveValue<std::int64_t, &PlayerPrefs::SetLong>, "key"},
    {&Is<std::string>, &LoadPlain<Models::StringStat, &PlayerPrefs::GetString>,
     &SaveValue<std::string, &PlayerPrefs::SetString>},
    {&Is<bool>, &LoadPlain<Models::BoolStat, &PlayerPrefs::GetBool>, &SaveValue<bool, &PlayerPrefs::SetBool>},
    {&Is<DateTime>, &LoadDate, &SaveDate, "key"},
    {&IsTextContainer, &LoadText, &SaveText},
};

/// The kind the stat's type is kept as; InvalidCastException for a type the store cannot keep.
const StoredKind& KindOf(const StatType& type) {
    for (const StoredKind& kind : kStoredKinds)
        if (kind.matches(type)) return kind;
    throw WrongType(type);
}

} // namespace

void PlayerStats::Initialize(StatDictionary& stats) {
    _stats = &stats;
    StatRevision::Advance();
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
    const StoredKind& kind = KindOf(_stats->At(key).GetStatType());
    std::string text = kind.load(*_stats, key);
    StatRevision::Advance();
    Log.Debug("Value " + text + " with " + kind.keyWord + " " + key + " Loaded", LoadTag);
}

void PlayerStats::SaveToPlayerPrefs(const std::string& key, const StatType& type) {
    // Saves run in play: the line is built only when it shows.
    if (std::optional<std::string> text = KindOf(type).save(key);
        text && Log.Passes(Logging::DebugLevels::Debug))
        Log.Debug("Value " + *text + " with Key " + key + " Saved", SaveTag);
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
        if (Log.Passes(Logging::DebugLevels::Debug))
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
    StatRevision::Advance();
    Log.DebugLevel = Logging::DebugLevels::Info;
}

} // namespace Tovane::Plugins::TovStats
