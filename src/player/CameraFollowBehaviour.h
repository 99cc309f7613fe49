#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace Game::Scripts {

/// Keeps the camera at a fixed offset from its target (the player's ball), after everything moved.
class CameraFollowBehaviour : public Engine::Behaviour {
public:
    void LateUpdate() override;

    template <class V> void Fields(V& v) {
        v("_target", _target);
        v("_offset", _offset);
    }

private:
    Engine::Ref<Engine::Transform> _target;
    glm::vec3 _offset{0, 7, -10};
};

} // namespace Game::Scripts
