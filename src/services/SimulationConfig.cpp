/*
 * Pushes a scene's debug flags into static switches that outlive the component; the registered
 * reset puts both back to false, so one engine run's simulation does not reach the next.
 */
#include "services/SimulationConfig.h"

#include "platform/reflection/Reflect.h"
#include "services/GameBaseController.h"

TOV_COMPONENT(Tovane::Services::SimulationConfig);

namespace Tovane::Services {

void SimulationConfig::Awake() {
    GameBaseController::SimulateFirstSession = SimulateFirstSession;
    GameBaseController::SimulateDeeplink = SimulateDeeplink;
}

const Engine::ResetAfterEachEngine SimulationConfig::_resetAfterEachEngine(&SimulationConfig::Reset);

void SimulationConfig::Reset() {
    GameBaseController::SimulateFirstSession = false;
    GameBaseController::SimulateDeeplink = false;
}

} // namespace Tovane::Services
