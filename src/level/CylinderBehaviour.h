#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Scripts {

/// A rolling cylinder: driven (kinematic) until activated, then released to roll on with the
/// motion it had.
class CylinderBehaviour : public Engine::Behaviour {
public:
    void ActivateCylinder();
    void DeactivateCylinder();
    glm::vec3 LinearVelocity() const { return _linearVelocity; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    Engine::Rigidbody* Body();

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    glm::vec3 _linearVelocity{0.0f};
    glm::vec3 _previousPosition{0.0f};
};

} // namespace Game::Scripts
