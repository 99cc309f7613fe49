#pragma once

namespace Engine {

class Loop;

/// Gives the engine its input and audio systems until the frame loop keeps its own list of systems:
/// creates them (input first), runs InputSystem::BeginFrame in every PreUpdate and destroys them
/// (audio first) when the engine shuts down. Call once, right after Loop::Create.
void AttachInputAndAudio(Loop& loop);

} // namespace Engine
