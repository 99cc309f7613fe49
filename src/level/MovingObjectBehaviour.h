#pragma once
#include <glm/glm.hpp>

#include "level/GameStateEnabledBehaviour.h"
#include "level/ObstacleBehaviour.h"
#include "platform/core/Transform.h"

namespace Game::Scripts {

/// Sways its target back and forth along _movement, centred on where this object stood (plus an
/// offset) when it was enabled, while a run is played; stops for good when the target's obstacle
/// is destroyed.
class MovingObjectBehaviour : public GameStateEnabledBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("_target", _target);
        v("_period", _period);
        v("_originOffset", _originOffset);
        v("_movement", _movement);
        v("_useLocalCoordinates", _useLocalCoordinates);
    }

private:
    void OnObstacleDestroyed(ObstacleBehaviour* obstacle, Engine::Collider* collider);

    Engine::Ref<Engine::Transform> _target;
    float _period = 1;
    glm::vec3 _originOffset{0.0f};
    glm::vec3 _movement{0.0f};
    bool _useLocalCoordinates = true;
    glm::vec3 _transformInitialPosition{0.0f};
};

} // namespace Game::Scripts
