#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/RaiseTracker.h"

namespace Engine {

/// Subscriptions held by every Event of the process, for leak checks in long runs.
struct EventSubscriptions {
    static inline std::size_t live = 0;
};

/// A multicast callback list. Subscribers are either (object, member function), removable by the same
/// pair, or a callable, removable by the handle Add returned. Raising works on a snapshot: handlers may
/// subscribe or unsubscribe during a raise without disturbing it; one added waits for the next raise,
/// one removed is not called again (its object may be gone). Main thread only.
template <class... Args> class Event {
public:
    using Handle = std::uint64_t;

    Event() = default;
    Event(const Event& other) : _entries(other._entries) { EventSubscriptions::live += Count(); }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        Clear();
        _entries = other._entries;
        EventSubscriptions::live += Count();
        return *this;
    }
    ~Event() { Clear(); }

    /// Adds a callable; returns the handle that removes it.
    template <class F> Handle Add(F&& fn) {
        return Insert(Entry{NextHandle(), nullptr, {}, nullptr, std::forward<F>(fn)});
    }

    /// Adds obj->fn; Remove(obj, fn) takes it off again. The object must outlive its subscription.
    template <class C> Handle Add(C* obj, void (C::*fn)(Args...)) {
        return Insert(Entry{NextHandle(), obj, MethodKey(fn), &CallMethod<C>, {}});
    }

    /// Removes the subscription with this handle; false when there is none.
    bool Remove(Handle handle) {
        return Erase([handle](const Entry& e) { return e.handle == handle; });
    }

    /// Removes the first subscription of obj->fn; false when there is none.
    template <class C> bool Remove(C* obj, void (C::*fn)(Args...)) {
        auto key = MethodKey(fn);
        return Erase([obj, &key](const Entry& e) { return e.object == obj && e.method == key; });
    }

    /// Calls every subscriber in subscription order. Does nothing without subscribers.
    template <class... A> void Raise(A&&... args) const {
        if (!HasSubscribers()) return;
        auto snapshot = _entries;
        // A handler may destroy this event: the raise stops there.
        RaiseTracker::Scope raise(_tracker);
        for (const Entry& e : *snapshot) {
            if (_entries != snapshot && !Contains(e.handle)) continue;
            if (e.call)
                e.call(e.object, e.method, args...);
            else
                e.fn(args...);
            if (raise.ownerGone()) return;
        }
    }
    template <class... A> void operator()(A&&... args) const { Raise(std::forward<A>(args)...); }

    bool HasSubscribers() const { return _entries && !_entries->empty(); }
    std::size_t Count() const { return _entries ? _entries->size() : 0; }
    void Clear() {
        EventSubscriptions::live -= Count();
        if (_entries.use_count() == 1)
            _entries->clear();
        else
            _entries.reset(); // a raise or a copy still reads it
    }

private:
    using Key = std::array<char, 16>;
    using MethodCall = void (*)(const void* object, const Key& method, Args... args);
    struct Entry {
        Handle handle;
        const void* object;
        Key method;
        /// Calls object->method; null for a callable, which is in fn.
        MethodCall call;
        std::function<void(Args...)> fn;
    };

    template <class M> static Key MethodKey(M fn) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key key{};
        std::memcpy(key.data(), &fn, sizeof(M));
        return key;
    }

    template <class C> static void CallMethod(const void* object, const Key& method, Args... args) {
        void (C::*fn)(Args...);
        std::memcpy(&fn, method.data(), sizeof(fn));
        (static_cast<C*>(const_cast<void*>(object))->*fn)(args...);
    }

    static Handle NextHandle() {
        static Handle next = 0;
        return ++next;
    }

    Handle Insert(Entry entry) {
        Handle handle = entry.handle;
        Writable().push_back(std::move(entry));
        ++EventSubscriptions::live;
        return handle;
    }

    using List = std::shared_ptr<std::vector<Entry>>;

    /// The list to change. A raise in progress keeps reading the list it started with, so that one is
    /// copied into a spare list and handed to the spares, to serve again once the raise lets go of
    /// it; otherwise it changes in place.
    std::vector<Entry>& Writable() {
        if (_entries && _entries.use_count() == 1) return *_entries;
        List copy = TakeSpare();
        if (_entries) {
            *copy = *_entries;
            Keep(std::move(_entries));
        }
        _entries = std::move(copy);
        return *_entries;
    }

    /// Lists that raises read or have let go of, shared by every event of this kind: a change during
    /// a raise then reuses one instead of allocating. Never destroyed, as events at exit may change.
    static std::vector<List>& Spares() {
        static auto* spares = new std::vector<List>();
        return *spares;
    }

    /// Copies of an event share a list too: each list is kept once.
    static void Keep(List list) {
        std::vector<List>& spares = Spares();
        if (std::find(spares.begin(), spares.end(), list) == spares.end()) spares.push_back(std::move(list));
    }

    static List TakeSpare() {
        std::vector<List>& spares = Spares();
        for (List& spare : spares) {
            if (spare.use_count() != 1) continue;
            List taken = std::move(spare);
            spare = std::move(spares.back());
            spares.pop_back();
            // Out of the spares first: what the old entries held may change events as it goes.
            taken->clear();
            return taken;
        }
        return std::make_shared<std::vector<Entry>>();
    }

    bool Contains(Handle handle) const {
        if (!_entries) return false;
        for (const Entry& e : *_entries)
            if (e.handle == handle) return true;
        return false;
    }

    template <class P> bool Erase(P match) {
        if (!_entries) return false;
        for (std::size_t i = 0; i < _entries->size(); ++i) {
            if (!match((*_entries)[i])) continue;
            std::vector<Entry>& entries = Writable();
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            --EventSubscriptions::live;
            return true;
        }
        return false;
    }

    /// Shared with the raises in progress and with copies of this event.
    List _entries;
    RaiseTracker _tracker;
};

} // namespace Engine
