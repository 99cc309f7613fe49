#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tovane::Pooling {

/// When a pool manager creates its startup pools.
enum class StartupPoolModes {
    /// When the manager component is created.
    Awake = 0,
    /// Just before the manager's first frame.
    Start = 1,
    /// Only when a caller calls CreateStartupPools.
    CallManually = 2,
};

/// A pool the manager creates at start-up: Size instances of Prefab.
struct StartupPool {
    int Size = 0;
    Engine::Ref<Engine::GameObject> Prefab;

    template <class V> void Fields(V& v) {
        v("Size", Size);
        v("Prefab", Prefab);
    }
};

} // namespace Tovane::Pooling
