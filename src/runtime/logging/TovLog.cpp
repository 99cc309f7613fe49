/*
 * Filters a component's messages by level and writes those that pass as one formatted line. Each
 * logging call asks Passes first and hands its text to Show, which builds the line, leaves the
 * breadcrumb and then picks the console channel. The process-wide switch is read on each call, so
 * flipping it takes effect at once.
 */
#include "runtime/logging/TovLog.h"

#include <exception>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/sdk/CrashReporter.h"

namespace Tovane::Logging {

TovLog::TovLog(std::string componentName, DebugLevels debugLevel)
    : DebugLevel(debugLevel), _componentName(std::move(componentName)) {}

std::string TovLog::ComponentName() const {
    return _componentName.empty() ? std::string() : "[" + _componentName + "] ";
}

// A Warning logger (20) shows Exception (30) and Error (40) but not Info (10); None (0) lets every
// level through.
bool TovLog::Passes(DebugLevels level) const {
    if (!IsDebugModeOn) return false;
    // Special has the highest value, so the comparison below would let it through at every
    // threshold.
    if (level == DebugLevels::Special) return DebugLevel == DebugLevels::Special;
    return DebugLevel <= level;
}

void TovLog::Debug(std::string_view log, std::string_view prefix) const {
    if (Passes(DebugLevels::Debug)) Show(log, DebugLevels::Debug, prefix);
}

void TovLog::Info(std::string_view log, std::string_view prefix) const {
    if (Passes(DebugLevels::Info)) Show(log, DebugLevels::Info, prefix);
}

void TovLog::Warning(std::string_view log, std::string_view prefix) const {
    if (Passes(DebugLevels::Warning)) Show(log, DebugLevels::Warning, prefix);
}

void TovLog::Exception(std::string_view log, std::string_view prefix) const {
    if (Passes(DebugLevels::Exception)) Show(log, DebugLevels::Exception, prefix);
}

void TovLog::Error(std::string_view log, std::string_view prefix) const {
    if (Passes(DebugLevels::Error)) Show(log, DebugLevels::Error, prefix);
}

void TovLog::Crashlytics(int id, std::string_view log, std::string_view prefix) const {
    // Checked before the text is built, so a filtered message costs no string work.
    if (!Passes(DebugLevels::Error)) return;
    std::string text = "[CrashlyticsIssue: #" + std::to_string(id) + "] : ";
    text += log;
    Show(text, DebugLevels::Error, prefix);
}

void TovLog::Special(std::string_view log, std::string_view prefix) const {
    if (Passes(DebugLevels::Special)) Show(log, DebugLevels::Special, prefix);
}

void TovLog::Show(std::string_view log, DebugLevels level, std::string_view prefix) const {
    std::string line = ComponentName();
    if (!prefix.empty()) {
        line += '[';
        line += prefix;
        line += ']';
    }
    line += ": ";
    line += log;

    // Loggers at None or Debug leave no breadcrumb. It comes before the console write, so when it
    // throws, the line itself is not written and the error reaches the caller of the logging
    // method.
    if (DebugLevel > DebugLevels::Debug) {
        try {
            Engine::CrashReporter::LeaveBreadcrumb(line);
        } catch (const std::exception& error) {
            Engine::Debug::Log(std::string("Fabric breadcrumb error. Err: ") + error.what());
            throw;
        }
    }

    switch (level) {
    case DebugLevels::Debug:
        Engine::Debug::LogWarning("[DEBUG] " + line);
        break;
    case DebugLevels::Info:
        Engine::Debug::Log(line);
        break;
    case DebugLevels::Warning:
        Engine::Debug::LogWarning(line);
        break;
    case DebugLevels::Exception:
        Engine::Debug::LogException(std::runtime_error(line));
        break;
    case DebugLevels::Error:
    case DebugLevels::Special:
        Engine::Debug::LogError(line);
        break;
    default:
        break;
    }
}

} // namespace Tovane::Logging
