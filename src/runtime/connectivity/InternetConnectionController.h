#pragma once
#include <functional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/net/Reachability.h"

namespace Tovane::Services {

/// Connectivity as the engine's reachability reports it, polled once a second of real time, and
/// waiting for a connection. Process-wide; resets when the engine shuts down. Main thread only.
class InternetConnectionController {
public:
    /// Raised when HasConnection changes, with the new value.
    static inline Engine::Event<bool> StatusChanged;
    /// Raised when the reachability kind changes, before HasConnection follows, with HasConnection
    /// as it is at that moment.
    static inline Engine::Event<bool> ConnectionSourceChanged;

    static bool HasConnection() { return _hasConnection; }
    /// Stores the value; a different one raises StatusChanged.
    static void SetHasConnection(bool value);
    static Engine::NetworkReachability InternetReachability() { return _internetReachability; }
    /// Stores the value; a different one raises ConnectionSourceChanged, then sets HasConnection
    /// (true unless NotReachable).
    static void SetInternetReachability(Engine::NetworkReachability value);

    /// Reads the reachability now, then starts the keyed polling routine (once a second, forever).
    static void Initialize();
    /// Runs the action now when connected, else once on the first StatusChanged(true).
    static void DoAfterConnectionAvailable(std::function<void()> action);

private:
    static Engine::Routine Poll();
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;

    static inline bool _hasConnection = false;
    static inline Engine::NetworkReachability _internetReachability =
        Engine::NetworkReachability::NotReachable;
};

} // namespace Tovane::Services
