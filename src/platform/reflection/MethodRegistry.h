#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {
class Component;
class GameObject;
} // namespace Engine

namespace Engine::Reflection {

/// The parameter list of a method that event lists may call, with references and const removed.
template <class... P> struct Signature {};

/// A method of a component type that data may bind by name (an event-list target).
struct MethodInfo {
    std::string name;
    std::type_index owner = typeid(void);
    bool (*isInstance)(const Component& component) = nullptr;
    /// typeid(Signature<parameters...>).
    std::type_index signature = typeid(Signature<>);
    /// Points at a std::function<void(Component*, const P&...)> for the parameters P.
    std::shared_ptr<const void> invoker;
};

/// Methods by name per component type. Registration happens during static initialisation (see
/// TOV_METHOD in Reflect.h). Process-wide.
class MethodRegistry {
public:
    /// Registers obj->method for components of type C. Parameters are passed as const references.
    template <class C, class R, class... P> static void Add(std::string name, R (C::*method)(P...));
    template <class C, class R, class... P> static void Add(std::string name, R (C::*method)(P...) const);

    /// The method called name on the component's type or a base of it that an event list with
    /// this signature can call: one taking exactly the list's arguments, else one taking none.
    /// Null with outError set ("no method 'X' on T", "... takes other arguments") when there is none.
    static const MethodInfo* Find(const Component& target, std::string_view name, std::type_index signature,
                                  std::string& outError);
    /// The first component of the object that has such a method, with the method; null when none.
    static const MethodInfo* FindOnObject(const GameObject& object, std::string_view name,
                                          std::type_index signature, Component*& outTarget,
                                          std::string& outError);

private:
    template <class C, class... P, class F> static void AddCall(std::string name, F call);
    static void Insert(MethodInfo info);
};

template <class C, class... P, class F> void MethodRegistry::AddCall(std::string name, F call) {
    static_assert(std::is_base_of_v<Component, C>, "methods are registered on component types");
    using Fn = std::function<void(Component*, const std::decay_t<P>&...)>;
    MethodInfo info;
    info.name = std::move(name);
    info.owner = typeid(C);
    info.isInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    info.signature = typeid(Signature<std::decay_t<P>...>);
    info.invoker = std::make_shared<const Fn>(
        [call](Component* c, const std::decay_t<P>&... args) { call(static_cast<C*>(c), args...); });
    Insert(std::move(info));
}

template <class C, class R, class... P> void MethodRegistry::Add(std::string name, R (C::*method)(P...)) {
    AddCall<C, P...>(std::move(name),
                     [method](C* c, const std::decay_t<P>&... args) { (c->*method)(args...); });
}

template <class C, class R, class... P>
void MethodRegistry::Add(std::string name, R (C::*method)(P...) const) {
    AddCall<C, P...>(std::move(name),
                     [method](C* c, const std::decay_t<P>&... args) { (c->*method)(args...); });
}

} // namespace Engine::Reflection
