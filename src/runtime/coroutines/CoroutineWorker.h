#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace Tovane::Coroutines {

class TovCoroutine;

/// Hosts every routine of the scheduler, on the object "_CoroutineWorker" kept across scene loads.
/// It dies with the engine; the scheduler then forgets its keyed routines. Deactivating its object kills
/// the routines, and the scheduler stops their keys.
class CoroutineWorker : public Engine::Behaviour {
public:
    /// The live worker, created (with its object) when there is none.
    static CoroutineWorker* Instance();

    /// Keys of the registered routines in start order; for inspection only.
    std::vector<std::string> ActiveCoroutines;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCoroutineStarted(TovCoroutine& routine);
    void OnCoroutineFinished(TovCoroutine& routine, bool isStopped);

    /// Strings of keys that left the list, reused with their room by the next starts.
    std::vector<std::string> _spareKeys;
};

} // namespace Tovane::Coroutines
