#pragma once
#include <functional>

#include "core/stats/PendingActions.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Tovane::Services {

/// The base of the scene's root controller: declares the application initialized once start-up has
/// settled, and turns the engine's pause, focus and quit notifications into class-wide events.
class GameBaseController : public Engine::Behaviour {
public:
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

    bool IsInitialized() const { return _isInitialized; }
    /// Stores a different value and raises Initialized with it; the same value does nothing.
    void SetIsInitialized(bool value);
    /// Runs the action now when this controller is initialized, else once on the first Initialized
    /// raised while it is (raisings while it is not are ignored). Dropped if the controller goes away
    /// first.
    void DoAfterInitialized(std::function<void()> action);

    /// Pausing stores the current UTC time as the player's LastActiveAt (once the stat store is up);
    /// then, when initialized, PauseStateChanged(isPaused).
    void OnApplicationPause(bool isPaused) override;
    /// When initialized, FocusStateChanged(hasFocus).
    void OnApplicationFocus(bool hasFocus) override;
    /// Stores LastActiveAt as for a pause, then ApplicationQuit.
    void OnApplicationQuit() override;
    ~GameBaseController() override;

private:
    static void StoreLastActiveAt();

    bool _isInitialized = false;
    Plugins::TovStats::PendingActions<bool> _waiting{Initialized};
};

} // namespace Tovane::Services
