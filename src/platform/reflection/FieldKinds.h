#pragma once
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/reflection/EventList.h"

namespace Engine::Reflection {

/// The kinds of data field the reflection walks: bool, int, std::int64_t, float, double,
/// std::string, enums, glm::vec2/vec3/vec4, glm::quat, Color, AnimationCurve, Ref<T>, EventList,
/// std::vector of any of these, and records. A record is a struct with a member
/// `template <class V> void Fields(V& v)` (as components have) or a static
/// `Fields(self, field)` (as JSON records have) that names each field once.
namespace Kinds {

struct Probe {
    template <class T> void operator()(const char*, T&) {}
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept MemberFields = requires(T& value, Probe& probe) {
    value.Fields(probe);
};
template <class T>
concept StaticFields = requires(T& value, Probe& probe) {
    T::Fields(value, probe);
};
template <class T>
concept Record = MemberFields<T> || StaticFields<T>;
template <class T>
concept EventListField = std::is_base_of_v<EventListBase, T>;

template <class> inline constexpr bool Unsupported = false;

} // namespace Kinds

/// Calls visitor(name, field) for every field of the record or component, in declaration order.
template <class T, class V> void VisitFields(T& value, V& visitor) {
    if constexpr (Kinds::MemberFields<T>)
        value.Fields(visitor);
    else if constexpr (Kinds::StaticFields<T>)
        T::Fields(value, visitor);
}

} // namespace Engine::Reflection
