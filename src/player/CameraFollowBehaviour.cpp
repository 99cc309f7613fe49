/*
 * Copies the target's position plus an offset along the world axes, whatever the target's
 * rotation.
 */
#include "player/CameraFollowBehaviour.h"

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::CameraFollowBehaviour);

namespace Game::Scripts {

void CameraFollowBehaviour::LateUpdate() {
    if (_target) transform()->SetPosition(_target->position() + _offset);
}

} // namespace Game::Scripts
