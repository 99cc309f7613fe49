#pragma once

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

    /// Subscribes the reset to the running engine's ShuttingDown, once per engine. Without an engine
    /// nothing happens.
    void Arm();

private:
    Reset _reset;
    bool _armed = false;
};

} // namespace Tovane::Plugins::TovStats
