#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

namespace Tovane::Services {

/// The one way in from another thread: Post may be called on any thread; the actions run on the main
/// thread, in the order posted, in the frame loop's PreUpdate of the next frame after Initialize.
/// Process-wide; emptied when the engine shuts down.
class MainThreadQueue {
public:
    /// Starts draining every frame (main thread; again: nothing).
    static void Initialize();
    /// Any thread.
    static void Post(std::function<void()> action);
    /// Actions posted and not yet run (any thread).
    static std::size_t PendingCount();

private:
    static void Drain();
    static inline std::mutex _lock;
    static inline std::vector<std::function<void()>> _queue;
    static inline Engine::Event<>::Handle _drain = 0;
    static void Reset();
    static const Engine::ResetAfterEachEngine _resetAfterEachEngine;
};

} // namespace Tovane::Services
