#include "core/stats/EngineResetHook.h"

#include "platform/Loop.h"

namespace Tovane::Plugins::TovStats {

void EngineResetHook::Arm() {
    if (_armed || !Engine::Loop::Exists()) return;
    _armed = true;
    Engine::Loop::Instance().ShuttingDown.Add([this] {
        _armed = false;
        _reset();
    });
}

} // namespace Tovane::Plugins::TovStats
