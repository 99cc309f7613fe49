/*
 * Turns runtime type information into a readable name through the engine's reflection helper.
 */
#include "runtime/utilities/TypeName.h"

#include "platform/reflection/ReadableTypeName.h"

namespace TovGenerics::Utilities {

std::string TypeName(const std::type_info& type) {
    return Engine::Reflection::ReadableTypeName(type);
}

} // namespace TovGenerics::Utilities
