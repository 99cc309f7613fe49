/*
 * Forwards the physics trigger callbacks to the scene-wired events without passing on which
 * collider caused them.
 */
#include "level/TriggerVolumeBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::TriggerVolumeBehaviour);

namespace Game::Scripts {

// Looked up on demand, so a caller that comes before Awake gets the collider too; a failed search
// is repeated on the next call.
Engine::Collider* TriggerVolumeBehaviour::Volume() {
    if (!_volume) _volume = gameObject()->GetComponentInChildren<Engine::Collider>(true);
    return _volume.get();
}

void TriggerVolumeBehaviour::Awake() {
    Volume();
}

void TriggerVolumeBehaviour::OnTriggerEnter(Engine::Collider*) {
    if (enabled()) TriggerVolumeEnter.Invoke();
}

void TriggerVolumeBehaviour::OnTriggerStay(Engine::Collider*) {
    if (enabled()) TriggerVolumeStay.Invoke();
}

void TriggerVolumeBehaviour::OnTriggerExit(Engine::Collider*) {
    if (enabled()) TriggerVolumeExit.Invoke();
}

} // namespace Game::Scripts
