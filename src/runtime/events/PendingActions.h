#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace TovGenerics::Utilities {

/// Actions waiting for one raising of an event ("do after ..."): each runs once, on the first raising
/// its filter accepts, and then unsubscribes; they run in the order they were added. The owner drops
/// the ones still waiting with Clear (when it goes away, or when its engine shuts down).
template <class... Args> class PendingActions {
public:
    using Action = std::function<void(Args...)>;
    using Accept = std::function<bool(Args...)>;

    explicit PendingActions(Engine::Event<Args...>& event) : _event(&event) {}
    PendingActions(const PendingActions&) = delete;
    PendingActions& operator=(const PendingActions&) = delete;

    /// Waits for the next raising that accept approves (every raising without a filter).
    void Add(Action action, Accept accept = {}) {
        auto handle = std::make_shared<Handle>();
        *handle =
            _event->Add([this, handle, action = std::move(action), accept = std::move(accept)](Args... args) {
                if (accept && !accept(args...)) return;
                _event->Remove(*handle);
                std::erase(_handles, *handle);
                action(args...);
            });
        _handles.push_back(*handle);
    }

    /// Unsubscribes every action still waiting.
    void Clear() {
        for (Handle handle : _handles)
            _event->Remove(handle);
        _handles.clear();
    }

private:
    using Handle = typename Engine::Event<Args...>::Handle;

    Engine::Event<Args...>* _event;
    std::vector<Handle> _handles;
};

} // namespace TovGenerics::Utilities
