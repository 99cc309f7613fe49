#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/RaiseTracker.h"
#include "platform/reflection/MethodRegistry.h"

namespace Engine {

namespace Reflection {
struct RefTarget;
}

/// The persistent half of an EventList: entries written in files (or added by code), each a target
/// component and a method registered by name for its type (TOV_METHOD). Not templated, so file
/// reading and copying handle every event list alike.
class EventListBase {
public:
    struct PersistentCall {
        Ref<Component> target;
        std::string methodName;
        /// Null when the method is unknown: the entry is kept and skipped.
        const Reflection::MethodInfo* method = nullptr;
    };

    std::size_t GetPersistentEventCount() const { return _persistent.size(); }
    /// The entry's target, or null when it has none or it was destroyed. index must be valid.
    Component* GetPersistentTarget(std::size_t index) const { return _persistent[index].target.get(); }
    const std::string& GetPersistentMethodName(std::size_t index) const {
        return _persistent[index].methodName;
    }

    /// Appends an entry calling target's method of that name. A method that is unknown for the
    /// target's type (or takes other arguments) is logged; the entry is kept and skipped. Returns
    /// whether the method was found.
    bool AddPersistentListener(Component* target, std::string_view method);

    // Engine internals: file reading and copying.
    /// typeid(Reflection::Signature<arguments...>) of this list.
    std::type_index signature() const { return _signature; }
    void ClearPersistent() { _persistent.clear(); }
    /// Appends an entry with no target yet; returns its index.
    std::size_t AppendUnbound(std::string methodName);
    /// Gives the entry its target: the named component, or the first component of the object that
    /// has the method. False with outError when no such method exists.
    bool Bind(std::size_t index, const Reflection::RefTarget& target, std::string& outError);
    /// Replaces the entries by other's, each target passed through remap.
    void CopyPersistentFrom(const EventListBase& other, const std::function<Component*(Component*)>& remap);

protected:
    explicit EventListBase(std::type_index signature) : _signature(signature) {}

    std::vector<PersistentCall> _persistent;

private:
    std::type_index _signature;
};

/// A data-wired event list (the scene-editor kind): persistent entries from files plus listeners
/// added at run time. Invoke calls the persistent entries in order, then the runtime listeners in
/// the order they were added (on a snapshot, as Event does). A persistent entry whose target was
/// destroyed or whose method is unknown is skipped. A persistent method takes either no arguments
/// or exactly the list's arguments (as const references). Main thread only.
template <class... Args> class EventList : public EventListBase {
public:
    using Handle = typename Event<Args...>::Handle;

    EventList() : EventListBase(typeid(Reflection::Signature<std::decay_t<Args>...>)) {}

    /// Adds a runtime listener; returns the handle that removes it.
    template <class F> Handle AddListener(F&& fn) { return _runtime.Add(std::forward<F>(fn)); }
    /// Adds obj->fn as a runtime listener; RemoveListener(obj, fn) takes it off again.
    template <class C> Handle AddListener(C* obj, void (C::*fn)(Args...)) { return _runtime.Add(obj, fn); }
    bool RemoveListener(Handle handle) { return _runtime.Remove(handle); }
    template <class C> bool RemoveListener(C* obj, void (C::*fn)(Args...)) {
        return _runtime.Remove(obj, fn);
    }
    /// Removes every runtime listener; persistent entries stay.
    void RemoveAllListeners() { _runtime.Clear(); }
    std::size_t listenerCount() const { return _runtime.Count(); }

    void Invoke(const std::decay_t<Args>&... args) const;

private:
    Event<Args...> _runtime;
    RaiseTracker _tracker;
};

template <class... Args> void EventList<Args...>::Invoke(const std::decay_t<Args>&... args) const {
    using WithArguments = std::function<void(Component*, const std::decay_t<Args>&...)>;
    using WithoutArguments = std::function<void(Component*)>;
    // By index and re-read each time: a called method may add entries. It may also destroy the list
    // (a button whose method loads another scene): the invoke stops there.
    RaiseTracker::Scope invoke(_tracker);
    for (std::size_t i = 0; i < _persistent.size(); ++i) {
        Component* target = _persistent[i].target.get();
        const Reflection::MethodInfo* method = _persistent[i].method;
        if (!target || !method) continue;
        if (method->signature == signature())
            (*static_cast<const WithArguments*>(method->invoker.get()))(target, args...);
        else
            (*static_cast<const WithoutArguments*>(method->invoker.get()))(target);
        if (invoke.ownerGone()) return;
    }
    _runtime.Raise(args...);
}

} // namespace Engine
