#pragma once
#include "level/PlayerBehaviourBase.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Tovane::Services {

/// Sits beside the player's component and pulses once, with the default intensity, when the player
/// dies. The player's folder cannot reach the haptics, so the pulse joins it here.
class DeathVibration : public Engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Game::Scripts::PlayerBehaviourBase> _player;
    Engine::Event<>::Handle _diedHandle = 0;
};

} // namespace Tovane::Services
