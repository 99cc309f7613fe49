#pragma once
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/reflection/FieldCopier.h"

namespace Engine {
class Component;
class GameObject;
} // namespace Engine

namespace Engine::Reflection {

class FieldReader;
class FieldWriter;

/// One registered component type: how to make it and how to walk its data fields. Filled by
/// ComponentRegistration (see Reflect.h); the function pointers take components of this type only.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    /// Adds a new component of this type to the object; null for abstract types.
    Component* (*add)(GameObject& object) = nullptr;
    /// True for components of this type or of a type derived from it.
    bool (*isInstance)(const Component& component) = nullptr;
    void (*read)(Component& component, FieldReader& reader) = nullptr;
    void (*write)(const Component& component, FieldWriter& writer) = nullptr;
    /// Copies the fields of from into to (see CopyFields).
    void (*copy)(const Component& from, Component& to, const CopyMap& map) = nullptr;
    /// The component's own enabled switch (enabled()/SetEnabled); null when it has none.
    bool (*getEnabled)(const Component& component) = nullptr;
    void (*setEnabled)(Component& component, bool enabled) = nullptr;
};

/// Component types by name and by C++ type. Registration happens during static initialisation;
/// lookups afterwards. Process-wide (types are code, not engine state). "Transform" is built in:
/// references may name it, files may not add it.
class TypeRegistry {
public:
    /// Adds the type; a second type with a taken name is refused (logged) and false returned.
    static bool Add(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    /// The registered type of the component's dynamic type, or null.
    static const ComponentType* Of(const Component& component);
    /// The registered name of the type, else its C++ name without namespaces (for messages).
    static std::string NameOf(std::type_index type);
};

} // namespace Engine::Reflection
