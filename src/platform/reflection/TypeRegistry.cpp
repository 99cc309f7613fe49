/*
 * Keeps the registered component types in one process-wide set of tables, built on first use so
 * that registrations in different source files can run in whatever order static initialisation
 * takes. Add indexes a type by name and by C++ type, and the lookups hand out pointers into that
 * storage, which stay valid because entries are not removed.
 */
#include "platform/reflection/TypeRegistry.h"

#include <deque>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/ReadableTypeName.h"
#include "platform/reflection/Reflect.h"

namespace Engine::Reflection {
namespace {

struct Tables {
    std::deque<ComponentType> types; // stable addresses
    std::unordered_map<std::string, const ComponentType*> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;

    Tables() {
        ComponentType transform;
        transform.name = "Transform";
        transform.type = typeid(Transform);
        transform.isInstance = [](const Component& c) {
            return dynamic_cast<const Transform*>(&c) != nullptr;
        };
        // Only isInstance is set here, so callers must check the other function pointers for null.
        Insert(std::move(transform));
    }

    void Insert(ComponentType type) {
        types.push_back(std::move(type));
        // Both maps point at the stored element, since the parameter dies on return.
        const ComponentType* added = &types.back();
        byName.emplace(added->name, added);
        byType.emplace(added->type, added);
    }
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

} // namespace

bool TypeRegistry::Add(ComponentType type) {
    Tables& tables = GetTables();
    // Both keys are checked first: emplace ignores a taken key, which would leave the maps
    // disagreeing.
    if (tables.byName.contains(type.name) || tables.byType.contains(type.type)) {
        Debug::LogError("The component type '" + type.name + "' is registered twice.");
        return false;
    }
    tables.Insert(std::move(type));
    return true;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    Tables& tables = GetTables();
    auto it = tables.byName.find(std::string(name));
    return it == tables.byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) {
    Tables& tables = GetTables();
    auto it = tables.byType.find(type);
    return it == tables.byType.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Of(const Component& component) {
    // An unregistered class derived from a registered one gives null.
    return Find(std::type_index(typeid(component)));
}

std::string TypeRegistry::NameOf(std::type_index type) {
    if (const ComponentType* found = Find(type)) return found->name;
    return std::string(UnqualifiedName(ReadableTypeName(type)));
}

} // namespace Engine::Reflection
