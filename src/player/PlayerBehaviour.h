#pragma once
#include <glm/glm.hpp>

#include "level/PlayerBehaviourBase.h"
#include "platform/physics/Rigidbody.h"
#include "player/ShooterBehaviour.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// The player's ball: while enabled it moves forward at PlayerMovementSpeed and fires its shooter
/// at the aim points it is given; it dies on touching an obstacle and returns the islands it leaves
/// behind to their pool. Disabled until a run starts; losing the application's focus pauses it.
class PlayerBehaviour : public PlayerBehaviourBase {
public:
    static constexpr const char* _obstacleTag = "Obstacle";
    static constexpr const char* _islandTriggerTag = "Island";

    /// Shots per second from the fire-rate upgrade.
    static float FireRate();

    /// The aim point of the input; fires only while the component is enabled.
    void OnInput(const glm::vec3& targetPosition);
    void Fire(glm::vec3 targetPosition);
    ShooterBehaviour* Shooter() const { return _shooter.get(); }

    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

    template <class V> void Fields(V& v) {
        PlayerBehaviourBase::Fields(v);
        v("_shooter", _shooter);
        v("_rigid", _rigid);
    }

    Tovane::Logging::TovLog Log{"PlayerBehaviour", Tovane::Logging::DebugLevels::Debug};

private:
    void Die();
    void OnFocusStateChanged(bool isFocused);
    void StopBody();

    Engine::Ref<ShooterBehaviour> _shooter;
    Engine::Ref<Engine::Rigidbody> _rigid;
    bool _enabledStateCache = false;
    bool _focusSubscribed = false;
};

} // namespace Game::Scripts
