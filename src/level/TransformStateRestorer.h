#pragma once
#include "platform/core/Transform.h"
#include "runtime/animation/TransformState.h"

namespace Game::Scripts {

/// One queued restore: the transform, its state and the transform that must be restored first.
struct StateRestorePack {
    Engine::Ref<Engine::Transform> transform;
    Tovane::Animation::TransformState transformState;
    Engine::Ref<Engine::Transform> waitingTransform;
};

/// Records whole transforms and puts them back, a queued batch at the end of a frame in dependency
/// order: a transform is restored after the one it waits for.
class TransformStateRestorer {
public:
    static constexpr const char* StateRestoreRoutineKey = "StateRestoreRoutine";

    static Tovane::Animation::TransformState GetState(Engine::Transform* transform);
    /// Queues the restore for the end of the frame, after waitingTransformRestore's (if any).
    static void SetState(Engine::Transform* transform, const Tovane::Animation::TransformState& state,
                         Engine::Transform* waitingTransformRestore);
    /// Applies now: world position, local position, world rotation, local rotation, local scale, then
    /// the parent, keeping the local values.
    static void SetState(Engine::Transform* transform, const Tovane::Animation::TransformState& state);
};

} // namespace Game::Scripts
