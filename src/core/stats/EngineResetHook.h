#pragma once

namespace Tovane::Plugins::TovStats {

/// Runs a reset function once the engine that was running at Arm() is gone (Loop::Destroyed), so
/// process-wide state starts afresh with the next engine (a new start of the program on the same
/// data). Keep one hook per module as a static object.
class EngineResetHook {
public:
    using Reset = void (*)();

    explicit constexpr EngineResetHook(Reset reset) : _reset(reset) {}
    EngineResetHook(const EngineResetHook&) = delete;
    EngineResetHook& operator=(const EngineResetHook&) = delete;

    /// Records that the running engine touched the module, during its life or its teardown: the
    /// reset runs once when that engine is gone, so state the teardown set never reaches the next
    /// engine. Without an engine nothing happens.
    void Arm();

private:
    void OnEngineDestroyed();

    Reset _reset;
    bool _armed = false;
    bool _subscribed = false;
};

} // namespace Tovane::Plugins::TovStats
