#include "services/SimulationConfig.h"

#include "core/stats/EngineResetHook.h"
#include "platform/reflection/Reflect.h"
#include "services/GameBaseController.h"

TOV_COMPONENT(Tovane::Services::SimulationConfig);

namespace Tovane::Services {

void SimulationConfig::Awake() {
    static Plugins::TovStats::EngineResetHook hook(&SimulationConfig::Reset);
    hook.Arm();
    GameBaseController::SimulateFirstSession = SimulateFirstSession;
    GameBaseController::SimulateDeeplink = SimulateDeeplink;
}

void SimulationConfig::Reset() {
    GameBaseController::SimulateFirstSession = false;
    GameBaseController::SimulateDeeplink = false;
}

} // namespace Tovane::Services
