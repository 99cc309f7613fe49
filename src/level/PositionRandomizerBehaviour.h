#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace Game::Scripts {

/// Places its target at a seeded random offset between two clamps on every enable, so a level's
/// bonus blocks sit in the same places every time the level is built. One draw serves every axis.
class PositionRandomizerBehaviour : public Engine::Behaviour {
public:
    void OnEnable() override;

    glm::vec3 RandomPlacementAxis() const { return _randomPlacementAxis; }

    template <class V> void Fields(V& v) {
        v("_target", _target);
        v("_workOnLocalPosition", _workOnLocalPosition);
        v("_minClamp", _minClamp);
        v("_maxClamp", _maxClamp);
    }

private:
    void ComputeAxis();

    Engine::Ref<Engine::Transform> _target;
    bool _workOnLocalPosition = true;
    glm::vec3 _minClamp{0.0f};
    glm::vec3 _maxClamp{0.0f};
    glm::vec3 _randomPlacementAxis{0.0f};
    bool _axisComputed = false;
};

} // namespace Game::Scripts
