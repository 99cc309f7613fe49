/*
 * Cuts a qualified name after its last "::"; a name without one comes back whole.
 */
#include "platform/reflection/Reflect.h"

namespace Engine::Reflection {

std::string_view UnqualifiedName(std::string_view name) {
    std::size_t colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

} // namespace Engine::Reflection
