/*
 * Switches gravity off on the referenced body at each enable; without a body nothing happens.
 */
#include "level/MetallicWallBehaviour.h"

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::MetallicWallBehaviour);

namespace Game::Scripts {

void MetallicWallBehaviour::OnEnable() {
    if (_rigidbody) _rigidbody->SetUseGravity(false);
}

} // namespace Game::Scripts
