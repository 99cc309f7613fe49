#pragma once
#include <memory>

namespace Tovane::Plugins::TovStats {

/// Runs a reset function when the engine that was running at Arm() shuts down, so process-wide
/// state starts afresh with the next engine (a new start of the program on the same data). Keep
/// one hook per module as a static object.
class EngineResetHook {
public:
    using Reset = void (*)();

    explicit constexpr EngineResetHook(Reset reset) : _reset(reset) {}
    EngineResetHook(const EngineResetHook&) = delete;
    EngineResetHook& operator=(const EngineResetHook&) = delete;

    /// Subscribes the reset to the running engine's ShuttingDown, once per engine. Armed by that
    /// engine's teardown when the handler can no longer run (after it ran, or for the first time
    /// during the teardown), the reset runs when the engine is gone, so state the teardown set never
    /// reaches the next engine. Without an engine nothing happens.
    void Arm();

private:
    struct EngineLife;
    /// The running engine's life, shared by every hook armed for it.
    static std::shared_ptr<EngineLife> RunningEngine();

    Reset _reset;
    /// The engine whose shutdown will run the reset; expired once it ran or that engine is gone.
    std::weak_ptr<EngineLife> _armedFor;
};

} // namespace Tovane::Plugins::TovStats
