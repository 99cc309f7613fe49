#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

/// The component as a T, or null: dynamic_cast, after a per-T memo, indexed by the component's
/// class number, of the concrete classes that are no T. Searches by type mostly meet components of
/// other types, and there dynamic_cast compares type names one base at a time; the memo answers
/// those with one load.
template <class T> T* ComponentCast(Component* component) {
    enum Known : std::uint8_t { kUnknown, kNotT, kIsT };
    // Never destroyed: an engine left running at exit is torn down after the statics and still casts.
    static std::vector<Known>& known = *new std::vector<Known>();
    const auto type = static_cast<std::size_t>(component->classNumber());
    if (type < known.size() && known[type] == kNotT) return nullptr;
    T* cast = dynamic_cast<T*>(component);
    if (type >= known.size()) known.resize(type + 1, kUnknown);
    known[type] = cast ? kIsT : kNotT;
    return cast;
}

} // namespace Engine
