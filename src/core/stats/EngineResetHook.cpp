#include "core/stats/EngineResetHook.h"

#include <cstdlib>
#include <vector>

#include "platform/Loop.h"

namespace Tovane::Plugins::TovStats {
namespace {

// Set as the process ends. Registered while an engine exists, after the engine's own static storage,
// so it is set before an engine that was never shut down is destroyed at exit, when resets would
// find the modules' statics gone.
bool processEnding = false;

} // namespace

/// Owned by the hooks' ShuttingDown handlers, so it ends when the engine's event lists are destroyed,
/// after the whole teardown. A reset still due then (its module was armed during the teardown, when
/// a new handler is not called any more) runs at that point, before a next engine can exist.
struct EngineResetHook::EngineLife {
    /// Hooks armed for this engine whose reset has not run yet, in arming order.
    std::vector<EngineResetHook*> due;

    void Run(EngineResetHook* hook) {
        std::erase(due, hook);
        hook->_armedFor.reset();
        hook->_reset();
    }

    ~EngineLife() {
        if (processEnding) return;
        while (!due.empty())
            Run(due.front());
    }
};

std::shared_ptr<EngineResetHook::EngineLife> EngineResetHook::RunningEngine() {
    static const bool watchingExit = std::atexit([] { processEnding = true; }) == 0;
    static std::weak_ptr<EngineLife> running;
    (void)watchingExit;
    std::shared_ptr<EngineLife> life = running.lock();
    if (!life) {
        life = std::make_shared<EngineLife>();
        running = life;
    }
    return life;
}

void EngineResetHook::Arm() {
    if (!Engine::Loop::Exists()) return;
    std::shared_ptr<EngineLife> life = RunningEngine();
    if (_armedFor.lock() == life) return;
    _armedFor = life;
    life->due.push_back(this);
    Engine::Loop::Instance().ShuttingDown.Add([this, life] { life->Run(this); });
}

} // namespace Tovane::Plugins::TovStats
