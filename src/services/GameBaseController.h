#pragma once
#include <functional>

#include "core/session/ApplicationEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::Services {

/// The base of the scene's root controller: declares the application initialized once start-up has
/// settled, and turns the engine's pause, focus and quit notifications into class-wide events.
class GameBaseController : public Engine::Behaviour {
public:
    // The application's announcements and debug switches (see ApplicationEvents) under the names
    // the framework knows them by.
    static inline Engine::Event<bool>& Initialized = Session::ApplicationEvents::Initialized;
    static inline Engine::Event<bool>& PauseStateChanged = Session::ApplicationEvents::PauseStateChanged;
    static inline Engine::Event<bool>& FocusStateChanged = Session::ApplicationEvents::FocusStateChanged;
    static inline Engine::Event<>& ApplicationQuit = Session::ApplicationEvents::ApplicationQuit;
    static inline bool& SimulateFirstSession = Session::ApplicationEvents::SimulateFirstSession;
    static inline bool& SimulateDeeplink = Session::ApplicationEvents::SimulateDeeplink;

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
    TovGenerics::Utilities::PendingActions<bool> _waiting{Initialized};
};

} // namespace Tovane::Services
