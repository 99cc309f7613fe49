#pragma once
#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/EventList.h"

namespace Game::Scripts {

/// Raises its scene-wired events when a collider enters, stays in or leaves its trigger volume;
/// nothing while disabled. Volume is the first collider on its object or below, found when it first
/// runs.
class TriggerVolumeBehaviour : public Engine::Behaviour {
public:
    Engine::EventList<> TriggerVolumeEnter;
    Engine::EventList<> TriggerVolumeStay;
    Engine::EventList<> TriggerVolumeExit;

    Engine::Collider* Volume();

    void Awake() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

    template <class V> void Fields(V& v) {
        v("TriggerVolumeEnter", TriggerVolumeEnter);
        v("TriggerVolumeStay", TriggerVolumeStay);
        v("TriggerVolumeExit", TriggerVolumeExit);
    }

private:
    Engine::Ref<Engine::Collider> _volume;
};

} // namespace Game::Scripts
