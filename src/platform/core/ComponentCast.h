#pragma once
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

/// The component as a T, or null: dynamic_cast once per concrete class, then a per-T memo indexed
/// by the component's class number. Every object of one concrete class has its T part (or none) at
/// the same place from its Component part, so the memo keeps that distance and answers with one
/// load and an add; searches by type, which mostly meet other types, and the engine's own casts of
/// every component it refreshes no longer compare type names one base at a time.
template <class T> T* ComponentCast(Component* component) {
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    constexpr std::ptrdiff_t kNotT = std::numeric_limits<std::ptrdiff_t>::max();
    // Never destroyed: an engine left running at exit is torn down after the statics and still casts.
    static std::vector<std::ptrdiff_t>& offsets = *new std::vector<std::ptrdiff_t>();
    auto* bytes = reinterpret_cast<std::byte*>(component);
    const auto type = static_cast<std::size_t>(component->classNumber());
    if (type < offsets.size() && offsets[type] != kUnknown)
        return offsets[type] == kNotT ? nullptr : reinterpret_cast<T*>(bytes + offsets[type]);
    T* cast = dynamic_cast<T*>(component);
    if (type >= offsets.size()) offsets.resize(type + 1, kUnknown);
    offsets[type] = cast ? reinterpret_cast<std::byte*>(cast) - bytes : kNotT;
    return cast;
}

} // namespace Engine
