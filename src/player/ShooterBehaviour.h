#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Scripts {

/// The player's gun: spawns pooled bullets at its muzzle and launches them on a ballistic arc that
/// meets the target under the plain world gravity, at most fireRate shots per second (scaled time).
class ShooterBehaviour : public Engine::Behaviour {
public:
    static constexpr int BulletPoolSize = 20;

    /// Fires one bullet at target unless the cooldown runs or the component is disabled.
    void Fire(glm::vec3 target, float fireRate);
    bool CanFire() const { return _canFire; }
    Engine::GameObject* BulletTemplate() const { return _bullet.get(); }

    /// Creates the bullet pool.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("_bullet", _bullet);
        v("_muzzle", _muzzle);
    }

private:
    /// Turns the muzzle to the target and sets the velocity that lands the body there at the player's
    /// bullet arc.
    void Launch(Engine::Rigidbody& rigidBody, glm::vec3 target);
    Engine::Routine Cooldown(float fireRate);

    Engine::Ref<Engine::GameObject> _bullet;
    Engine::Ref<Engine::Transform> _muzzle;
    bool _canFire = false;
};

} // namespace Game::Scripts
