/*
 * Keeps the enabled switch and passes coroutines to the loop's routine host, with this behaviour
 * as their owner. Starting one needs an active object, not an enabled behaviour.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/Loop.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject() ? gameObject()->name() : std::string()) + "' is inactive!");
        return {};
    }
    // Checked apart from activity, as OnDisable or OnDestroy may run while the object is still
    // active.
    if (IsDying()) {
        Debug::LogError("Coroutine couldn't be started because the behaviour on '" + gameObject()->name() +
                        "' is being destroyed!");
        return {};
    }
    // The owner given here is what StopAllCoroutines selects by.
    return Loop::Instance().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    Loop::Instance().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    Loop::Instance().routines().StopOwnedBy(this);
}

} // namespace Engine
