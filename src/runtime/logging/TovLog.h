#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "runtime/logging/DebugLevels.h"

namespace Tovane::Logging {

/// A component's logger. A call shows its message only while IsDebugModeOn is set and the message's
/// level passes DebugLevel; shown lines read "[Component] [prefix]: text" and go to the engine's console.
/// Loggers above Debug also leave every shown line as a crash reporter breadcrumb. The prefix is an
/// optional context word; empty adds nothing. Main thread only.
class TovLog {
public:
    /// The process-wide switch; off at start. While off, no call does anything.
    static inline bool IsDebugModeOn = false;

    TovLog() = default;
    TovLog(std::string componentName, DebugLevels debugLevel);

    /// The lowest level this logger shows (Special: only Special messages).
    DebugLevels DebugLevel = DebugLevels::None;

    /// "[name] " (with the trailing blank), or empty when the name is empty.
    std::string ComponentName() const;
    /// Stores the raw name.
    void SetComponentName(std::string name) { _componentName = std::move(name); }

    /// "[DEBUG] " + line on the console's warning channel; shown when DebugLevel <= Debug.
    void Debug(std::string_view log, std::string_view prefix = {}) const;
    /// Information channel; DebugLevel <= Info.
    void Info(std::string_view log, std::string_view prefix = {}) const;
    /// Warning channel; DebugLevel <= Warning.
    void Warning(std::string_view log, std::string_view prefix = {}) const;
    /// An error object on the exception channel; DebugLevel <= Exception.
    void Exception(std::string_view log, std::string_view prefix = {}) const;
    /// Error channel; DebugLevel <= Error.
    void Error(std::string_view log, std::string_view prefix = {}) const;
    /// "[CrashlyticsIssue: #id] : log" on the error channel; DebugLevel <= Error.
    void Crashlytics(int id, std::string_view log, std::string_view prefix = {}) const;
    /// Error channel; only when DebugLevel is exactly Special.
    void Special(std::string_view log, std::string_view prefix = {}) const;

    /// Whether a message of this level would show: hot paths build their text only then.
    bool Passes(DebugLevels level) const;

private:
    /// Formats, leaves the breadcrumb (rethrowing its error after reporting it) and writes the line.
    void Show(std::string_view log, DebugLevels level, std::string_view prefix) const;

    std::string _componentName;
};

} // namespace Tovane::Logging
