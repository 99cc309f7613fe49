#include "platform/prefs/PlayerPrefs.h"

#include <bit>
#include <ctime>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PrefsFormat.h"

namespace Engine {
namespace {

struct Store {
    /// The path is chosen and the store has an owner; the file may still be unread.
    bool loaded = false;
    /// The file's contents (or its absence) are in values. Until then values hold only what was set
    /// since, and nothing is written over the file.
    bool read = false;
    bool readFailing = false;
    std::string path;
    PrefMap values;
    /// What was deleted while the file could not be read, to apply over it once it is.
    std::set<std::string, std::less<>> deleted;
    bool deletedAll = false;
    bool dirty = false;
    bool writeFailing = false;
    /// The file's text as last written; its room is reused by the next write.
    std::string encoded;
    /// The engine whose frame end writes changes; 0 when none will, and each is written at once.
    std::uint64_t engine = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void SetAside(const std::string& path, const std::string& problem) {
    std::string moveError;
    std::string aside = MoveFileAside(path, std::string(".corrupt-") + UtcStamp(), moveError);
    if (!aside.empty())
        Debug::LogError("PlayerPrefs: could not read " + path + " (" + problem + "); moved it to " + aside +
                        " and started from defaults");
    else
        Debug::LogError("PlayerPrefs: could not read " + path + " (" + problem + ") nor move it aside (" +
                        moveError + "); started from defaults");
}

/// The file's values with the changes made while it could not be read applied over them.
void TakeFileValues(Store& store, PrefMap fileValues) {
    if (store.deletedAll) fileValues.clear();
    for (const std::string& key : store.deleted)
        fileValues.erase(key);
    for (auto& [key, value] : store.values)
        fileValues.insert_or_assign(key, std::move(value));
    store.values = std::move(fileValues);
    store.deleted.clear();
    store.deletedAll = false;
    store.read = true;
    store.readFailing = false;
}

/// Reads the file unless that was done already. Only a file read whole that does not parse is
/// corrupt and set aside; a failure to open or read it (too many open files, an I/O error) leaves it
/// where it is, to be read at a later access or frame end.
bool TryRead(Store& store) {
    if (store.read) return true;
    std::string text, problem;
    PrefMap fileValues;
    switch (ReadWholeFile(store.path, text, problem)) {
    case FileReadResult::Missing:
        break;
    case FileReadResult::Read:
        if (!DecodePrefs(text, fileValues, problem)) {
            SetAside(store.path, problem);
            fileValues.clear();
        }
        break;
    case FileReadResult::Failed:
        if (!store.readFailing)
            Debug::LogError("PlayerPrefs: could not read " + store.path + " (" + problem +
                            "); kept it, serving the values in memory until it can be read");
        store.readFailing = true;
        return false;
    }
    TakeFileValues(store, std::move(fileValues));
    return true;
}

/// The engine that would write at its frame end: the running one, unless it is shutting down.
std::uint64_t WritingEngine() {
    if (!Loop::Exists() || Loop::Instance().isShuttingDown()) return 0;
    return Loop::Instance().id();
}

Store& Loaded() {
    Store& store = TheStore();
    const std::uint64_t engine = WritingEngine();
    // Read for another engine, for none, or for this one before it began shutting down: write what
    // is pending, then read afresh; changes the file would not take stay in memory for the new owner.
    if (store.loaded && store.engine != engine) {
        PlayerPrefs::Save();
        if (store.dirty) {
            store.engine = engine;
            return store;
        }
        store = Store{};
    }
    if (!store.loaded) {
        store.loaded = true;
        store.path = Application::persistentDataPath() + "/" + PlayerPrefs::FileName;
        store.engine = engine;
    }
    TryRead(store);
    return store;
}

void Changed(Store& store) {
    store.dirty = true;
    if (!store.engine) PlayerPrefs::Save();
}

// Floats compare by bits, so storing -0 over 0 or NaN over NaN counts as what it is.
bool Same(const PrefValue& a, const PrefValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    return a == b;
}

void Put(std::string_view key, PrefValue value) {
    Store& store = Loaded();
    auto found = store.values.find(key);
    if (found == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
    } else {
        if (Same(found->second, value)) return;
        found->second = std::move(value);
    }
    Changed(store);
}

template <class T> const T* Find(std::string_view key) {
    Store& store = Loaded();
    auto found = store.values.find(key);
    return found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T> T Get(std::string_view key, T defaultValue) {
    const T* value = Find<T>(key);
    return value ? *value : defaultValue;
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, PrefValue(std::in_place_type<int>, value));
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Put(key, PrefValue(std::in_place_type<float>, value));
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, PrefValue(std::in_place_type<std::string>, value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetBool(std::string_view key, bool value) {
    Put(key, PrefValue(std::in_place_type<bool>, value));
}
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    return Get(key, defaultValue);
}

void PlayerPrefs::SetLong(std::string_view key, std::int64_t value) {
    Put(key, PrefValue(std::in_place_type<std::int64_t>, value));
}
std::int64_t PlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = Loaded();
    return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto found = store.values.find(key);
    if (found != store.values.end())
        store.values.erase(found);
    else if (store.read)
        return;
    if (!store.read) store.deleted.emplace(key);
    Changed(store);
}

void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    if (!store.read) {
        store.deleted.clear();
        store.deletedAll = true;
    } else if (store.values.empty()) {
        return;
    }
    store.values.clear();
    Changed(store);
}

void PlayerPrefs::Save() {
    Store& store = TheStore();
    if (!store.loaded || !store.dirty || !TryRead(store)) return;
    std::string error;
    EncodePrefs(store.values, store.encoded);
    if (!ReplaceFileDurably(store.path, store.encoded, error)) {
        if (!store.writeFailing) Debug::LogError("PlayerPrefs: could not write " + store.path + ": " + error);
        store.writeFailing = true;
        return;
    }
    store.dirty = false;
    store.writeFailing = false;
}

} // namespace Engine
