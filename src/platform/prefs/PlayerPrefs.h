#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace Engine {

/// The persistent preference store: int, float, string, bool and 64-bit integer values by key, kept
/// in "prefs.json" in Application::persistentDataPath(). Every value keeps its kind in the file,
/// {"PlayerCoin": {"int": 5}, "Volume": {"float": 0.5}, ...} (PrefsFormat.h), and floats read back
/// exactly.
///
/// A value has the kind of its last setter; a getter of another kind returns its default, as for a
/// missing key: an int is not read by GetFloat or GetLong, nor a long by GetInt.
///
/// The file is read on first access. While an engine runs, changes are written at the end of the
/// frame in which they happened (by the engine's PrefsWriter) and when it shuts down, which also forgets the
/// values, so the next engine reads its data folder's file afresh. Without a running engine (none
/// created yet, or during its shutdown) every change is written at once.
/// A write goes to a temporary file that is synced and renamed over the old one, so a crash leaves
/// the file of some earlier completed write. A file read whole that does not parse is corrupt: it is
/// renamed to "prefs.json.corrupt-<UTC time>" (never over an earlier one), an error naming both
/// paths is logged, and the store starts empty. A file that cannot be opened or read (too many open
/// files, an I/O error) is left alone: one error is logged, the getters serve what is in memory
/// (values set since), nothing is written over the file, and the read is tried again at every access
/// and frame end; once it succeeds, the changes made meanwhile apply over the file's values and are
/// written. Main thread only.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);

    /// True when the key holds a value of any kind.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes pending changes now; nothing when there are none. A failed write is logged (once
    /// until a write succeeds again) and retried at the next frame end or Save.
    static void Save();

    /// The preference file's name inside the data folder.
    static constexpr const char* FileName = "prefs.json";
};

/// The frame loop's system that writes the preference changes of each frame at its end (the loop
/// calls PlayerPrefs::Save), and what is pending when the engine is gone.
class PrefsWriter final : public EngineSystem {
public:
    PrefsWriter() = default;
    ~PrefsWriter() override { PlayerPrefs::Save(); }
    const char* name() const override { return "the preference writer"; }
};

} // namespace Engine
