/*
 * Redirects references inside a copied tree to the copies and leaves outside targets unchanged.
 */
#include "platform/reflection/FieldCopier.h"

namespace Engine::Reflection {

Object* Remap(const CopyMap& map, Object* target) {
    if (!target) return nullptr;
    auto it = map.find(target);
    return it == map.end() ? target : it->second;
}

} // namespace Engine::Reflection
