/*
 * Records a rigid body's gravity flag and velocity, and writes the velocity back only when the
 * flag was off.
 */
#include "level/GOUseGravityState.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::GOUseGravityState);

namespace Game::Scripts {

Engine::Rigidbody* GOUseGravityState::Body() {
    // The lookup is repeated while no body is held, so one added after a failed lookup is still
    // found.
    if (!_rigidbody && gameObjectWatched())
        _rigidbody = gameObjectWatched()->GetComponent<Engine::Rigidbody>();
    return _rigidbody.get();
}

void GOUseGravityState::Store() {
    if (Engine::Rigidbody* body = Body()) {
        _useGravity = body->useGravity();
        _gravitylessVelocity = body->velocity();
    }
    GOState::Store();
}

void GOUseGravityState::Restore() {
    if (Engine::Rigidbody* body = Body()) {
        // A body stored with gravity on keeps whatever velocity it has now.
        if (!_useGravity) body->SetVelocity(_gravitylessVelocity);
        body->SetUseGravity(_useGravity);
    }
    GOState::Restore();
}

} // namespace Game::Scripts
