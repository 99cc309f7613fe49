#pragma once
/// What a component type needs to be loadable from files, copyable by Instantiate and dumpable:
///
///     class MoverBehaviour : public Engine::Behaviour {
///     public:
///         template <class V> void Fields(V& v) {
///             v("speed", speed);   // each data field once, in the order files and dumps show them
///             v("target", _target);
///             v("arrived", _arrived);
///         }
///         void Stop();
///         float speed = 1;
///     private:
///         Engine::Ref<Engine::Transform> _target;
///         Engine::EventList<> _arrived;
///     };
///     TOV_COMPONENT(MoverBehaviour);       // in one .cpp file, at namespace scope
///     TOV_METHOD(MoverBehaviour, Stop);    // a method event lists in files may call
///
/// Fields is public (the registry calls it) and names every field once; a derived component lists
/// its base's fields by calling Base::Fields(v) first. Enum names for files:
/// TOV_ENUM(Mode, {"Single", Mode::Single}, {"Additive", Mode::Additive}). An overloaded method is
/// registered with the overload picked: static const Engine::Reflection::MethodRegistration
/// openByName{"Open", static_cast<void (Panel::*)(const std::string&)>(&Panel::Open)};
/// The registrations are static objects: a static library leaves out object files that nothing
/// else refers to, so libraries holding registered types are linked whole.
#include <concepts>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/reflection/EnumNames.h"
#include "platform/reflection/EventList.h"
#include "platform/reflection/FieldCopier.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/FieldWriter.h"
#include "platform/reflection/MethodRegistry.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine::Reflection {

/// The class name without its namespaces: "Game::Scripts::PlayerBehaviour" -> "PlayerBehaviour".
std::string_view UnqualifiedName(std::string_view name);

template <class T> ComponentType MakeComponentType(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        type.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    type.read = [](Component& c, FieldReader& reader) { VisitFields(static_cast<T&>(c), reader); };
    type.write = [](const Component& c, FieldWriter& writer) {
        VisitFields(const_cast<T&>(static_cast<const T&>(c)), writer);
    };
    type.copy = [](const Component& from, Component& to, const CopyMap& map) {
        CopyFields(static_cast<const T&>(from), static_cast<T&>(to), map);
    };
    if constexpr (requires(T & t) {
                      { t.enabled() } -> std::convertible_to<bool>;
                      t.SetEnabled(true);
                  }) {
        type.getEnabled = [](const Component& c) -> bool { return static_cast<const T&>(c).enabled(); };
        type.setEnabled = [](Component& c, bool enabled) { static_cast<T&>(c).SetEnabled(enabled); };
    }
    return type;
}

/// Registers T under a name at static initialisation.
template <class T> struct ComponentRegistration {
    explicit ComponentRegistration(std::string_view name) {
        TypeRegistry::Add(MakeComponentType<T>(std::string(UnqualifiedName(name))));
    }
};

/// Registers a method for event lists at static initialisation.
struct MethodRegistration {
    template <class M> MethodRegistration(const char* name, M method) { MethodRegistry::Add(name, method); }
};

} // namespace Engine::Reflection

#define TOV_REFLECT_CONCAT_(a, b) a##b
#define TOV_REFLECT_CONCAT(a, b) TOV_REFLECT_CONCAT_(a, b)
#define TOV_REFLECT_UNIQUE(prefix) TOV_REFLECT_CONCAT(prefix, __COUNTER__)

/// Registers a component type under its class name without namespaces.
#define TOV_COMPONENT(Type)                                                                                  \
    static const ::Engine::Reflection::ComponentRegistration<Type> TOV_REFLECT_UNIQUE(tovComponent_)(#Type)
/// Registers a component type under another name.
#define TOV_COMPONENT_NAMED(Type, name)                                                                      \
    static const ::Engine::Reflection::ComponentRegistration<Type> TOV_REFLECT_UNIQUE(tovComponent_)(name)
/// Registers Type::Method for event lists under the method's name.
#define TOV_METHOD(Type, Method)                                                                             \
    static const ::Engine::Reflection::MethodRegistration TOV_REFLECT_UNIQUE(tovMethod_)(#Method,            \
                                                                                         &Type::Method)
/// Registers the names of an enum's values: TOV_ENUM(Mode, {"Single", Mode::Single}, ...).
#define TOV_ENUM(Type, ...)                                                                                  \
    static const ::Engine::Reflection::EnumRegistration<Type> TOV_REFLECT_UNIQUE(tovEnum_)({__VA_ARGS__})
