#pragma once
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Component.h"

namespace Engine {

/// The component as a T, or null: dynamic_cast, after a per-T memo of the concrete types that are
/// no T. Searches by type mostly meet components of other types, and there dynamic_cast compares
/// type names one base at a time; the memo answers those with one lookup.
template <class T> T* ComponentCast(Component* component) {
    static std::unordered_map<const std::type_info*, bool> isT;
    const std::type_info* type = &typeid(*component);
    auto known = isT.find(type);
    if (known != isT.end() && !known->second) return nullptr;
    T* cast = dynamic_cast<T*>(component);
    if (known == isT.end()) isT.emplace(type, cast != nullptr);
    return cast;
}

} // namespace Engine
