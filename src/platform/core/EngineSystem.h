#pragma once

namespace Engine {

/// A part of the engine that lives exactly as long as one engine: the frame loop creates its
/// systems in a fixed order when the engine is created, calls each in its place in the frame, tells
/// them in reverse order when shutdown begins and destroys them in reverse order once every object
/// and scene is gone. See Loop.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    /// For messages: "the physics world".
    virtual const char* name() const = 0;

    /// Shutdown has begun (after the loop's ShuttingDown event); objects and scenes still exist.
    virtual void ShutdownBegun() {}

protected:
    EngineSystem() = default;
};

/// Registers a reset of process-wide state, run once every engine is gone (Loop::Destroyed), before
/// the next one can be created, so each engine starts afresh. Define one per module, at static
/// initialisation; registrations run in the order they were made.
class ResetAfterEachEngine {
public:
    explicit ResetAfterEachEngine(void (*reset)());
};

} // namespace Engine
