#pragma once
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Scripts {

/// A wall that slides when shot: its body ignores gravity.
class MetallicWallBehaviour : public Engine::Behaviour {
public:
    void OnEnable() override;

    template <class V> void Fields(V& v) { v("_rigidbody", _rigidbody); }

private:
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

} // namespace Game::Scripts
