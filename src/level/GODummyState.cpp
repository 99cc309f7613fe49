/*
 * Defers the base Restore through a timer whose callback checks its reference first, so a
 * component destroyed during the delay is left alone.
 */
#include "level/GODummyState.h"

#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Game::Scripts::GODummyState);

namespace Game::Scripts {

void GODummyState::Restore() {
    Engine::Ref<GODummyState> self = this;
    Tovane::Coroutines::CoroutineController::DoAfterGivenTime(RestoreDelay, [self] {
        if (self) self->GOState::Restore();
    });
}

} // namespace Game::Scripts
