#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider.h"

namespace Game::Scripts {

/// What the level and the session know of the player's component (the player folder builds on it):
/// its body's collider and its death. Enabling the component runs the player; disabling stops it.
class PlayerBehaviourBase : public Engine::Behaviour {
public:
    /// Raised when the player dies.
    Engine::Event<> PlayerDied;

    /// The body's collider; its object is the player's ball.
    Engine::Collider* PlayerCollider() const { return _playerCollider.get(); }

    template <class V> void Fields(V& v) { v("_playerCollider", _playerCollider); }

protected:
    Engine::Ref<Engine::Collider> _playerCollider;
};

} // namespace Game::Scripts
