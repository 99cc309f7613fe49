#pragma once
#include "level/ObstacleBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace Game::Scripts {

/// A laser across the corridor from its start point along the start point's forward axis to the
/// first thing on _layerMask (at most 100 units); its damage volume is stretched over the beam.
/// On from enable until TurnOff (bound to the emitter obstacle's destroyed event).
class LaserEmitterBehaviour : public Engine::Behaviour {
public:
    static constexpr float MaxBeamLength = 100;

    void TurnOff(ObstacleBehaviour* obstacle);
    void TurnOff();

    void OnEnable() override;
    void FixedUpdate() override;

    template <class V> void Fields(V& v) {
        v("_laserStartPoint", _laserStartPoint);
        v("_laserEndPoint", _laserEndPoint);
        v("_damageVolume", _damageVolume);
        v("_startPointParticle", _startPointParticle);
        v("_endPointParticle", _endPointParticle);
        v("_updateEndPoint", _updateEndPoint);
        v("_layerMask", _layerMask);
    }

private:
    void SetEffects(bool on);
    /// Places the end point, the end effect and the damage volume.
    void UpdateBeam();

    Engine::Ref<Engine::Transform> _laserStartPoint;
    Engine::Ref<Engine::Transform> _laserEndPoint;
    Engine::Ref<Engine::GameObject> _damageVolume;
    Engine::Ref<Engine::GameObject> _startPointParticle;
    Engine::Ref<Engine::GameObject> _endPointParticle;
    bool _updateEndPoint = false;
    int _layerMask = -1;
};

} // namespace Game::Scripts
