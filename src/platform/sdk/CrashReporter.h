#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The desktop stand-in for the crash reporter SDK: keeps the last breadcrumbs in memory and, once
/// installed, writes them to a crash log when the process dies on a fatal signal (SIGSEGV, SIGABRT,
/// SIGBUS, SIGFPE, SIGILL). Breadcrumbs are left from the main thread only.
class CrashReporter {
public:
    /// Breadcrumbs kept; leaving one more drops the oldest.
    static constexpr std::size_t BreadcrumbCapacity = 64;
    /// Bytes kept of one breadcrumb; the rest is cut off.
    static constexpr std::size_t BreadcrumbMaxLength = 1024;
    /// Name of the crash log inside Application::persistentDataPath().
    static constexpr const char* CrashLogFileName = "crash.log";

    CrashReporter() = delete;

    /// Installs the fatal-signal handlers. The crash log path is fixed at this call (installing again
    /// takes the current data folder). After writing the log the signal is raised again with its default
    /// action, so the process still dies as it would have.
    static void Install();
    /// The crash log the handlers write to; empty before Install.
    static std::string crashLogPath();

    /// Adds a breadcrumb. Throws std::logic_error when called from a thread other than the main one:
    /// the breadcrumb store is not locked (the crash handler must read it without locks).
    static void LeaveBreadcrumb(std::string_view breadcrumb);
    /// The breadcrumbs kept, oldest first.
    static std::vector<std::string> Breadcrumbs();
    static void ClearBreadcrumbs();
};

} // namespace Engine
