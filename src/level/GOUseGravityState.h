#pragma once
#include <glm/glm.hpp>

#include "level/GOState.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Scripts {

/// The watched object's built-in-gravity flag and velocity.
class GOUseGravityState : public GOState {
public:
    void Store() override;
    /// With the stored flag off, the stored velocity first; then the flag.
    void Restore() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }

private:
    Engine::Rigidbody* Body();

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    bool _useGravity = true;
    glm::vec3 _gravitylessVelocity{0.0f};
};

} // namespace Game::Scripts
