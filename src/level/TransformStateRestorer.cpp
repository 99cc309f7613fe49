/*
 * Puts recorded transform states back, either at once or in one batch at the end of the frame. The
 * queuing SetState fills a pack from the pool, places it in the magnet by its dependencies and
 * starts the batch routine if it is not running. That routine applies the packs through the
 * immediate SetState, then clears the queue.
 */
#include "level/TransformStateRestorer.h"

#include "platform/core/EngineSystem.h"
#include "platform/core/Routine.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/trees/Magnet.h"
#include "runtime/trees/TovPool.h"

namespace Game::Scripts {
namespace {

using Tovane::Animation::TransformState;
using Tovane::Coroutines::CoroutineController;

TovGenerics::TovPool<StateRestorePack>& RestorePackPool() {
    static TovGenerics::TovPool<StateRestorePack> pool(1);
    return pool;
}

TovGenerics::Magnet<StateRestorePack*>& TransformsToRestore() {
    static TovGenerics::Magnet<StateRestorePack*> magnet([](StateRestorePack* pack) {
        *pack = StateRestorePack{};
        // Blanked before it goes back, so a pooled pack keeps no reference or state from its last
        // use.
        RestorePackPool().ReturnObjectToPool(pack);
    });
    return magnet;
}

// The queue is static and outlives an engine, so leftover entries are dropped before they can
// reach the next one.
const Engine::ResetAfterEachEngine dropQueued([] { TransformsToRestore().Clear(); });

Engine::Routine RestoreAtEndOfFrame() {
    co_yield Engine::WaitForEndOfFrame{};
    // A transform destroyed after it was queued is skipped.
    TransformsToRestore().Traverse([](StateRestorePack* pack) {
        if (pack->transform) TransformStateRestorer::SetState(pack->transform.get(), pack->transformState);
    });
    TransformsToRestore().Clear();
}

} // namespace

TransformState TransformStateRestorer::GetState(Engine::Transform* transform) {
    return TransformState(transform->position(), transform->localPosition(), transform->rotation(),
                          transform->localRotation(), transform->localScale(), transform->parent());
}

void TransformStateRestorer::SetState(Engine::Transform* transform, const TransformState& state,
                                      Engine::Transform* waitingTransformRestore) {
    StateRestorePack* pack = RestorePackPool().GetObject();
    pack->transform = transform;
    pack->transformState = state;
    pack->waitingTransform = waitingTransformRestore;
    TransformsToRestore().Add(
        pack,
        [transform](StateRestorePack* existing) {
            // An entry waiting for this transform belongs after it, so a child queued before its
            // parent is still restored second.
            return existing->waitingTransform && existing->waitingTransform.get() == transform;
        },
        [waitingTransformRestore](StateRestorePack* existing) {
            // The reverse case: the entry this one waits for belongs before it.
            return waitingTransformRestore && existing->transform.get() == waitingTransformRestore;
        });
    // Further calls in the same frame join the batch that is already waiting.
    if (!CoroutineController::IsCoroutineRunning(StateRestoreRoutineKey))
        CoroutineController::StartCoroutine(RestoreAtEndOfFrame(), StateRestoreRoutineKey);
}

// The local writes follow the world ones and win. A local x of 1 stays 1 under a recorded parent
// at x 5, which gives world x 6 if that parent is neither rotated nor scaled.
void TransformStateRestorer::SetState(Engine::Transform* transform, const TransformState& state) {
    transform->SetPosition(state.position);
    transform->SetLocalPosition(state.localPosition);
    transform->SetRotation(state.rotation);
    transform->SetLocalRotation(state.localRotation);
    transform->SetLocalScale(state.localScale);
    // The local values just written belong under the recorded parent.
    transform->SetParent(state.parent.get(), false);
}

} // namespace Game::Scripts
