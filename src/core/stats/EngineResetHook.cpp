#include "core/stats/EngineResetHook.h"

#include "platform/core/Loop.h"

namespace Tovane::Plugins::TovStats {

void EngineResetHook::Arm() {
    if (!Engine::Loop::Exists()) return;
    // Destroyed is raised only by Shutdown: an engine left to the process's exit resets nothing.
    if (!_subscribed) {
        _subscribed = true;
        Engine::Loop::Destroyed().Add(this, &EngineResetHook::OnEngineDestroyed);
    }
    _armed = true;
}

void EngineResetHook::OnEngineDestroyed() {
    if (!_armed) return;
    _armed = false;
    _reset();
}

} // namespace Tovane::Plugins::TovStats
