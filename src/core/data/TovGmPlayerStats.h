#pragma once
#include <functional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// The backend client's hook that brings the stat registries up from the device at start (the
/// backend delivers no stats) and tells waiting components when they are ready. Process-wide state;
/// resets when the engine shuts down. Main thread only.
class TovGmPlayerStats {
public:
    /// Logs under "TovGmRemoteSettings", level Info.
    static inline Logging::TovLog Log{"TovGmRemoteSettings", Logging::DebugLevels::Info};

    /// Raised when the registries have been initialized.
    static inline Engine::Event<> Updated;
    static bool IsInitialized() { return _isInitialized; }

    /// Initializes the run-only registry, warns when there is no connectivity, then loads the
    /// persistent one (InitializeInOfflineMode). Errors of PlayerStats::Initialize pass to the caller.
    TovGmPlayerStats();

    /// Initializes the persistent registry with the player data's declaration, then raises Updated.
    static void InitializeInOfflineMode();
    /// Runs the action now when initialized, else once on the next Updated.
    static void DoAfterInitialized(std::function<void()> action);

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;

    static inline bool _isInitialized = false;
};

} // namespace Tovane::GameMaster
