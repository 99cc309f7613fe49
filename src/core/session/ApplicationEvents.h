#pragma once
#include "platform/core/Event.h"

namespace Tovane::Session {

/// The application's class-wide state announcements and debug switches, owned by the start-up
/// controller (GameBaseController, which raises and sets them under its own names) and kept here so
/// that the stores below it can listen without depending on it.
struct ApplicationEvents {
    /// Raised when a controller's IsInitialized changes, with the new value.
    static inline Engine::Event<bool> Initialized;
    /// Application paused (true) or resumed, raised only once the controller is initialized.
    static inline Engine::Event<bool> PauseStateChanged;
    /// Application focus gained (true) or lost, raised only once the controller is initialized.
    static inline Engine::Event<bool> FocusStateChanged;
    /// The application is quitting (raised whether initialized or not).
    static inline Engine::Event<> ApplicationQuit;

    /// Debug switches, false in normal use; the debug component SimulationConfig sets them from the
    /// scene. SimulateFirstSession makes the player data report a first session; SimulateDeeplink
    /// makes the attribution handler report a deep link from "DEBUG".
    static inline bool SimulateFirstSession = false;
    static inline bool SimulateDeeplink = false;
};

} // namespace Tovane::Session
