/*
 * Keeps a process-wide table of component methods and looks them up by name, target type and
 * argument signature. Insert stores each entry and indexes it by name; Find picks the best match
 * for one component, and FindOnObject tries Find on an object's components in turn. The pointers
 * handed out refer to entries in the table itself.
 */
#include "platform/reflection/MethodRegistry.h"

#include <deque>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine::Reflection {
namespace {

struct Tables {
    std::deque<MethodInfo> methods; // stable addresses
    std::unordered_multimap<std::string, const MethodInfo*> byName;
};

// A function-local static is built on first use, so registrations made during static
// initialisation find the tables ready whatever order the source files are initialised in.
Tables& GetTables() {
    static Tables tables;
    return tables;
}

std::string TypeNameOf(const Component& c) {
    return TypeRegistry::NameOf(typeid(c));
}

} // namespace

void MethodRegistry::Insert(MethodInfo info) {
    Tables& tables = GetTables();
    tables.methods.push_back(std::move(info));
    const MethodInfo* added = &tables.methods.back();
    tables.byName.emplace(added->name, added);
}

const MethodInfo* MethodRegistry::Find(const Component& target, std::string_view name,
                                       std::type_index signature, std::string& outError) {
    const MethodInfo* exact = nullptr;
    const MethodInfo* noArguments = nullptr;
    bool named = false;
    auto [begin, end] = GetTables().byName.equal_range(std::string(name));
    for (auto it = begin; it != end; ++it) {
        const MethodInfo* m = it->second;
        // Unrelated types may share a method name. Setting named only after this test lets the
        // error tell wrong arguments from an unknown name.
        if (!m->isInstance(target)) continue;
        named = true;
        // The method of the most derived type wins over one of a base.
        bool ownType = m->owner == std::type_index(typeid(target));
        if (m->signature == signature && (!exact || ownType)) exact = m;
        if (m->signature == typeid(Signature<>) && (!noArguments || ownType)) noArguments = m;
    }
    // An exact match wins even when it belongs to a base and the no-argument method belongs to the
    // target's own type.
    if (exact) return exact;
    if (noArguments) return noArguments;
    outError = named ? "the method '" + std::string(name) + "' of " + TypeNameOf(target) +
                           " takes arguments this event list does not give"
                     : "no method '" + std::string(name) + "' is registered for " + TypeNameOf(target);
    return nullptr;
}

const MethodInfo* MethodRegistry::FindOnObject(const GameObject& object, std::string_view name,
                                               std::type_index signature, Component*& outTarget,
                                               std::string& outError) {
    // Component order decides: a no-argument match on an earlier component beats an exact match on
    // a later one. outTarget is written only on success.
    for (const auto& component : object.components()) {
        std::string ignored;
        if (const MethodInfo* m = Find(*component, name, signature, ignored)) {
            outTarget = component.get();
            return m;
        }
    }
    outError = "no component of '" + object.name() + "' has a method '" + std::string(name) + "'";
    return nullptr;
}

} // namespace Engine::Reflection
