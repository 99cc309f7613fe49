#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "level/GameStateEnabledBehaviour.h"
#include "level/ObstacleBehaviour.h"
#include "platform/tween/Sequence.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// One step of a path: a world-space offset covered in MovementDuration seconds after a wait.
struct MovementStep {
    float MovementDuration = 1;
    glm::vec3 MovementVector{0.0f};
    float WaitBeforeStep = 0;

    template <class V> void Fields(V& v) {
        v("MovementDuration", MovementDuration);
        v("MovementVector", MovementVector);
        v("WaitBeforeStep", WaitBeforeStep);
    }
};

/// Walks its object along a path of steps, over and over, while a run is played; stops for good
/// when the obstacle on its own object is destroyed.
class IrregularMovingObjectBehaviour : public GameStateEnabledBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) { v("_steps", _steps); }

    Tovane::Logging::TovLog Log{"IrregularMovingObjectBehaviour", Tovane::Logging::DebugLevels::Debug};

private:
    void OnObstacleDestroyed(ObstacleBehaviour* obstacle, Engine::Collider* collider);

    std::vector<MovementStep> _steps;
    Engine::Sequence _sequence;
};

} // namespace Game::Scripts
