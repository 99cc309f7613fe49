#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/reflection/EventList.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Game::Scripts {

/// Moves its target once, on every enable, to this object's local position plus _movement. The
/// move stops where it is on disable.
class SimpleMovingObjectBehaviour : public Engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("_target", _target);
        v("_period", _period);
        v("_movement", _movement);
        v("_useEasing", _useEasing);
        v("_easeMode", _easeMode);
        v("_onComplete", _onComplete);
    }

private:
    Engine::Ref<Engine::Transform> _target;
    float _period = 1;
    glm::vec3 _movement{0.0f};
    bool _useEasing = false;
    Engine::Ease _easeMode = Engine::Ease::Linear;
    Engine::EventList<> _onComplete;
    Engine::Tween _move;
};

} // namespace Game::Scripts
