/*
 * Pulses the device when the player component found by GetComponent raises PlayerDied, from Awake
 * until OnDestroy.
 */
#include "services/haptics/DeathVibration.h"

#include "platform/reflection/Reflect.h"
#include "services/haptics/VibrationController.h"

TOV_COMPONENT(Tovane::Services::DeathVibration);

namespace Tovane::Services {

void DeathVibration::Awake() {
    _player = GetComponent<Game::Scripts::PlayerBehaviourBase>();
    // Without a player component nothing is subscribed, and the same test in OnDestroy skips the
    // removal.
    if (_player)
        _diedHandle = _player->PlayerDied.Add(
            [] { VibrationController::Vibrate(VibrationController::Intensity::Default); });
}

void DeathVibration::OnDestroy() {
    if (_player) _player->PlayerDied.Remove(_diedHandle);
}

} // namespace Tovane::Services
