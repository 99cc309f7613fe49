#pragma once
#include <cstddef>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/reflection/FieldKinds.h"

namespace Engine::Reflection {

/// Originals of a copied object tree (objects, transforms, components) to their copies.
using CopyMap = std::unordered_map<const Object*, Object*>;

/// The copy of target when it is inside the copied tree, else target itself.
Object* Remap(const CopyMap& map, Object* target);

/// Copies the reflected fields of an original to its copy (same type): values as they are,
/// references into the copied tree redirected to the copy, other references kept, persistent
/// event-list entries copied with their targets redirected the same way (runtime listeners are
/// not copied). Members that Fields does not name keep the copy's own values.
template <class T> void CopyFields(const T& from, T& to, const CopyMap& map);

/// The visitor behind CopyFields: it walks the copy's fields and finds each original field at the
/// same offset in the original (both are the same type).
class FieldCopier {
public:
    FieldCopier(const CopyMap& map, const void* from, void* to) : _map(map), _from(from), _to(to) {}

    template <class T> void operator()(const char*, T& to);

private:
    const CopyMap& _map;
    const void* _from;
    void* _to;
};

// ---- implementation ----

template <class T> void CopyValue(const T& from, T& to, const CopyMap& map) {
    if constexpr (Kinds::IsRef<T>::value) {
        using Target = typename Kinds::IsRef<T>::Target;
        to = static_cast<Target*>(Remap(map, from.get()));
    } else if constexpr (Kinds::EventListField<T>) {
        to.CopyPersistentFrom(from, [&map](Component* c) { return static_cast<Component*>(Remap(map, c)); });
    } else if constexpr (Kinds::Record<T>) {
        CopyFields(from, to, map);
    } else if constexpr (Kinds::IsVector<T>::value) {
        using Item = typename T::value_type;
        if constexpr (Kinds::IsRef<Item>::value || Kinds::EventListField<Item> || Kinds::Record<Item> ||
                      Kinds::IsVector<Item>::value) {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i)
                CopyValue(from[i], to[i], map);
        } else {
            to = from;
        }
    } else {
        to = from;
    }
}

template <class T> void FieldCopier::operator()(const char*, T& to) {
    std::ptrdiff_t offset = reinterpret_cast<char*>(&to) - static_cast<char*>(_to);
    const T& from = *reinterpret_cast<const T*>(static_cast<const char*>(_from) + offset);
    CopyValue(from, to, _map);
}

template <class T> void CopyFields(const T& from, T& to, const CopyMap& map) {
    FieldCopier copier(map, &from, &to);
    VisitFields(to, copier);
}

} // namespace Engine::Reflection
