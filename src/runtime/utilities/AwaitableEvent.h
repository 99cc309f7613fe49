#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "runtime/utilities/IAwaitable.h"

namespace TovGenerics::Utilities {

/// An event that remembers having been raised. Raise calls every subscriber of Event; Await calls
/// back at once once raised, otherwise exactly once at the next raise. It never becomes un-raised.
/// Raised is set before the subscribers run, so an Await made by a subscriber calls back at once.
/// Not copyable or movable: the one-shot handlers refer to it.
template <class TData = void> class AwaitableEvent;

template <> class AwaitableEvent<void> : public IAwaitable<void> {
public:
    /// Called at every raise.
    Engine::Event<> Event;

    AwaitableEvent() = default;
    AwaitableEvent(const AwaitableEvent&) = delete;
    AwaitableEvent& operator=(const AwaitableEvent&) = delete;

    bool Raised() const { return _raised; }

    void Raise() {
        _raised = true;
        Event.Raise();
    }

    void Await(std::function<void()> callback) override {
        if (!callback) return;
        if (_raised) return callback();
        auto handle = std::make_shared<Engine::Event<>::Handle>();
        // Removed before calling back, so a nested raise cannot call it a second time.
        *handle = Event.Add([this, handle, callback = std::move(callback)] {
            if (!Event.Remove(*handle)) return;
            callback();
        });
    }

private:
    bool _raised = false;
};

/// The data-carrying form: Raise(dataGetter) keeps the getter and gives its value to the subscribers;
/// Await callbacks get a fresh value from the kept getter whenever they run.
template <class TData> class AwaitableEvent : public IAwaitable<TData> {
public:
    /// Called at every raise with the getter's value.
    Engine::Event<TData> Event;

    AwaitableEvent() = default;
    AwaitableEvent(const AwaitableEvent&) = delete;
    AwaitableEvent& operator=(const AwaitableEvent&) = delete;

    bool Raised() const { return _raised; }

    /// An empty getter is refused (logged) and raises nothing.
    void Raise(std::function<TData()> dataGetter) {
        if (!dataGetter) {
            Engine::Debug::LogError("AwaitableEvent: Raise needs a data getter.");
            return;
        }
        _dataGetter = std::move(dataGetter);
        _raised = true;
        Event.Raise(_dataGetter());
    }

    void Await(std::function<void(TData)> callback) override {
        if (!callback) return;
        if (_raised) return callback(_dataGetter());
        auto handle = std::make_shared<typename Engine::Event<TData>::Handle>();
        *handle = Event.Add([this, handle, callback = std::move(callback)](TData) {
            if (!Event.Remove(*handle)) return;
            callback(_dataGetter());
        });
    }

private:
    std::function<TData()> _dataGetter;
    bool _raised = false;
};

} // namespace TovGenerics::Utilities
