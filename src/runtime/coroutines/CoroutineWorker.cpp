/*
 * Provides the one scene object that hosts keyed routines and mirrors their keys in a list. Two
 * scheduler events feed that list: Awake subscribes to them, a start appends a key and a finish
 * takes it out, until OnDestroy unsubscribes. Deactivation and destruction travel the other way,
 * as direct calls into the scheduler.
 */
#include "runtime/coroutines/CoroutineWorker.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "runtime/coroutines/CoroutineController.h"
#include "runtime/coroutines/TovCoroutine.h"

namespace Tovane::Coroutines {
namespace {
Engine::Ref<CoroutineWorker> instance; // reads null once the worker is destroyed
}

CoroutineWorker* CoroutineWorker::Instance() {
    if (CoroutineWorker* live = instance.get()) return live;
    Engine::GameObject* host = Engine::GameObject::Create("_CoroutineWorker");
    instance = host->AddComponent<CoroutineWorker>();
    Engine::Object::DontDestroyOnLoad(host);
    return instance.get();
}

void CoroutineWorker::Awake() {
    CoroutineController::CoroutineStarted.Add(this, &CoroutineWorker::OnCoroutineStarted);
    CoroutineController::CoroutineFinished.Add(this, &CoroutineWorker::OnCoroutineFinished);
}

void CoroutineWorker::OnDisable() {
    // Only deactivating the object kills the routines; a disabled component keeps stepping them, and a
    // dying worker forgets them in OnDestroy.
    if (IsDying() || gameObject()->activeInHierarchy()) return;
    CoroutineController::OnWorkerDeactivated();
}

void CoroutineWorker::OnDestroy() {
    // Unsubscribing comes first, so an event raised while the scheduler forgets its routines no
    // longer reaches this dying list.
    CoroutineController::CoroutineStarted.Remove(this, &CoroutineWorker::OnCoroutineStarted);
    CoroutineController::CoroutineFinished.Remove(this, &CoroutineWorker::OnCoroutineFinished);
    CoroutineController::OnWorkerDestroyed();
}

void CoroutineWorker::OnCoroutineStarted(TovCoroutine& routine) {
    if (_spareKeys.empty()) {
        ActiveCoroutines.emplace_back().reserve(TovCoroutine::KeyRoom);
    } else {
        // Moving the string hands over its buffer, so the assign below needs no allocation when
        // the new key fits.
        ActiveCoroutines.push_back(std::move(_spareKeys.back()));
        _spareKeys.pop_back();
    }
    ActiveCoroutines.back().assign(routine.Key);
}

void CoroutineWorker::OnCoroutineFinished(TovCoroutine& routine, bool /*isStopped*/) {
    auto it = std::find(ActiveCoroutines.begin(), ActiveCoroutines.end(), routine.Key);
    if (it == ActiveCoroutines.end()) return;
    // The buffer is saved before erase closes the gap; erase keeps the other keys in start order.
    _spareKeys.push_back(std::move(*it));
    ActiveCoroutines.erase(it);
}

} // namespace Tovane::Coroutines
