#pragma once

namespace Engine {

class Loop;

/// Gives the engine its input system until the frame loop keeps its own list of systems: creates
/// it, runs InputSystem::BeginFrame in every PreUpdate and destroys it when the engine shuts down.
/// Call once, right after Loop::Create.
void AttachInputAndAudio(Loop& loop);

} // namespace Engine
