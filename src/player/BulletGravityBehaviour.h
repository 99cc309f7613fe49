#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Scripts {

/// Pulls a bullet down with BulletGravityScale times the world gravity instead of the body's own
/// gravity, so bullets drop below the plain arc they are launched on.
class BulletGravityBehaviour : public Engine::Behaviour {
public:
    glm::vec3 Gravity() const { return _gravity; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    template <class V> void Fields(V& v) {
        v("_rigidbody", _rigidbody);
        v("_gravityScale", _gravityScale);
    }

private:
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float _gravityScale = 1;
    glm::vec3 _gravity{0.0f};
};

} // namespace Game::Scripts
