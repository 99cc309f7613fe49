/*
 * Records the watched object's parent and puts it back from a coroutine. The base Restore runs
 * only after the re-parenting, so StoreActive stays set until then and waiting semaphores unlock
 * with the parent already in place. The coroutine runs under a per-instance key, which lets
 * OnDestroy find and stop it.
 */
#include "level/GOTransformParentState.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Game::Scripts::GOTransformParentState);

namespace Game::Scripts {

using Tovane::Coroutines::CoroutineController;

std::string GOTransformParentState::RoutineKey() const {
    return "TransformParentStateRoutine" + std::to_string(GetInstanceID());
}

void GOTransformParentState::Store() {
    if (Engine::GameObject* target = gameObjectWatched()) {
        // Null is a valid recording: Restore hands it to SetParent as it is.
        _parent = target->transform()->parent();
        Log.Debug("Store parent: " + (_parent ? _parent->gameObject()->name() : std::string("null")),
                  WatchedName());
    }
    GOState::Store();
}

void GOTransformParentState::Restore() {
    Log.Debug("Restore parent: " + (_parent ? _parent->gameObject()->name() : std::string("null")),
              WatchedName());
    CoroutineController::StartCoroutine(RestoreAtEndOfFrame(), RoutineKey(), true);
}

Engine::Routine GOTransformParentState::RestoreAtEndOfFrame() {
    Engine::Ref<GOTransformParentState> self = this;
    co_yield Engine::WaitForEndOfFrame{};
    // The component may have been destroyed while the routine waited for the end of the frame.
    if (!self) co_return;
    if (Engine::GameObject* target = self->gameObjectWatched())
        target->transform()->SetParent(self->_parent.get());
    self->GOState::Restore();
}

void GOTransformParentState::OnDestroy() {
    GOState::OnDestroy();
    if (CoroutineController::IsCoroutineRunning(RoutineKey()))
        CoroutineController::StopCoroutine(RoutineKey());
}

} // namespace Game::Scripts
