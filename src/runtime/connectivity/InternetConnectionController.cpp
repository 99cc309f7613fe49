/*
 * Tracks reachability by polling and derives from it a yes-or-no connection state, raising events
 * only on changes. Poll and Initialize feed SetInternetReachability, which passes the result on to
 * SetHasConnection; its StatusChanged event releases the actions that wait for a connection.
 */
#include "runtime/connectivity/InternetConnectionController.h"

#include "runtime/coroutines/CoroutineController.h"
#include "runtime/events/PendingActions.h"

namespace Tovane::Services {
namespace {

TovGenerics::Utilities::PendingActions<bool> pending(InternetConnectionController::StatusChanged);

} // namespace

void InternetConnectionController::SetHasConnection(bool value) {
    if (value == _hasConnection) return;
    _hasConnection = value;
    StatusChanged.Raise(value);
}

void InternetConnectionController::SetInternetReachability(Engine::NetworkReachability value) {
    if (value == _internetReachability) return;
    _internetReachability = value;
    // Going from NotReachable to a reachable kind passes false here, and StatusChanged(true)
    // follows.
    ConnectionSourceChanged.Raise(_hasConnection);
    // A switch between two reachable kinds yields true again, so StatusChanged stays silent.
    SetHasConnection(value != Engine::NetworkReachability::NotReachable);
}

void InternetConnectionController::Initialize() {
    // Read here directly so that the state is current before the routine is started.
    SetInternetReachability(Engine::Reachability::Current());
    Coroutines::CoroutineController::StartCoroutine(Poll());
}

void InternetConnectionController::DoAfterConnectionAvailable(std::function<void()> action) {
    if (_hasConnection) {
        action();
        return;
    }
    // The second function is the filter: a change to false leaves the action waiting.
    pending.Add([action](bool) { action(); }, [](bool hasConnection) { return hasConnection; });
}

Engine::Routine InternetConnectionController::Poll() {
    while (true) {
        SetInternetReachability(Engine::Reachability::Current());
        // Real time keeps the polling going while the time scale is 0.
        co_yield Engine::WaitForSecondsRealtime{1};
    }
}

const Engine::ResetAfterEachEngine
    InternetConnectionController::_resetAfterEachEngine(&InternetConnectionController::Reset);

void InternetConnectionController::Reset() {
    // The fields are then written directly, so a reset raises no events.
    pending.Clear();
    _hasConnection = false;
    _internetReachability = Engine::NetworkReachability::NotReachable;
}

} // namespace Tovane::Services
