#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"

namespace Tovane::Services {

/// Debug component: when it is created it copies its two scene-set flags into the start-up
/// controller's switches of the same names (GameBaseController::SimulateFirstSession and
/// SimulateDeeplink). What it copied lasts until the engine shuts down.
class SimulationConfig : public Engine::Behaviour {
public:
    bool SimulateFirstSession = false;
    bool SimulateDeeplink = false;

    template <class V> void Fields(V& v) {
        v("SimulateFirstSession", SimulateFirstSession);
        v("SimulateDeeplink", SimulateDeeplink);
    }

    void Awake() override;

private:
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Services
