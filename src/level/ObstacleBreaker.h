#pragma once
#include "level/BreakableObstacleBehaviour.h"
#include "platform/core/Behaviour.h"

namespace Game::Scripts {

/// Breaks a breakable obstacle on request (bound to a scene event).
class ObstacleBreaker : public Engine::Behaviour {
public:
    /// The obstacle's BreakFunction at the world origin.
    void BreakObstacle();

    template <class V> void Fields(V& v) { v("_breakableObstacle", _breakableObstacle); }

private:
    Engine::Ref<BreakableObstacleBehaviour> _breakableObstacle;
};

} // namespace Game::Scripts
