/*
 * Carries actions from any thread to the main thread: Post appends under the lock, and Drain,
 * hooked into PreUpdate by Initialize, runs them. Actions posted before Initialize stay queued
 * until the first drain.
 */
#include "services/attribution/MainThreadQueue.h"

#include "platform/core/Loop.h"

namespace Tovane::Services {

void MainThreadQueue::Initialize() {
    if (!_drain) _drain = Engine::Loop::Instance().PreUpdate.Add(&Drain);
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard guard(_lock);
    _queue.push_back(std::move(action));
}

std::size_t MainThreadQueue::PendingCount() {
    std::lock_guard guard(_lock);
    return _queue.size();
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard guard(_lock);
        // The lock covers only the swap, so an action may call Post without a deadlock; what it
        // posts runs in the next drain.
        actions.swap(_queue);
    }
    for (auto& action : actions)
        action();
}

const Engine::ResetAfterEachEngine MainThreadQueue::_resetAfterEachEngine(&MainThreadQueue::Reset);

void MainThreadQueue::Reset() {
    std::lock_guard guard(_lock);
    _queue.clear();
    // Lets the next Initialize subscribe again.
    _drain = 0;
}

} // namespace Tovane::Services
