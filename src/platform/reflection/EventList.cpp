/*
 * Fills and copies the persistent entries that EventList::Invoke later walks. Code adds a complete
 * entry in one step, while file reading first appends an unbound one and binds it by index once
 * its target is known. An entry without a method stays in the list, and Invoke passes over it.
 */
#include "platform/reflection/EventList.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/ReadContext.h"

namespace Engine {

bool EventListBase::AddPersistentListener(Component* target, std::string_view method) {
    PersistentCall call{target, std::string(method), nullptr};
    std::string error;
    if (!target)
        Debug::LogError("An event list entry needs a target for '" + call.methodName + "'.");
    else if (!(call.method = Reflection::MethodRegistry::Find(*target, method, _signature, error)))
        Debug::LogError("Event list: " + error + ".");
    // Pushed even after a logged error, so the entry still counts and keeps its position.
    _persistent.push_back(std::move(call));
    return _persistent.back().method != nullptr;
}

std::size_t EventListBase::AppendUnbound(std::string methodName) {
    _persistent.push_back(PersistentCall{nullptr, std::move(methodName), nullptr});
    return _persistent.size() - 1;
}

bool EventListBase::Bind(std::size_t index, const Reflection::RefTarget& target, std::string& outError) {
    PersistentCall& call = _persistent[index];
    Component* component = target.component;
    const Reflection::MethodInfo* method = nullptr;
    if (component)
        method = Reflection::MethodRegistry::Find(*component, call.methodName, _signature, outError);
    else if (target.object)
        method = Reflection::MethodRegistry::FindOnObject(*target.object, call.methodName, _signature,
                                                          component, outError);
    else
        outError = "an event target must be an object or a component";
    // Leaving before the assignments keeps a failed entry as it was.
    if (!method) return false;
    call.target = component;
    call.method = method;
    return true;
}

void EventListBase::CopyPersistentFrom(const EventListBase& other,
                                       const std::function<Component*(Component*)>& remap) {
    // The copied method pointers stay valid for the remapped targets, since a copy has its
    // original's type.
    _persistent = other._persistent;
    for (PersistentCall& call : _persistent)
        call.target = remap(call.target.get());
}

} // namespace Engine
