#pragma once
#include <string>
#include <typeinfo>

namespace TovGenerics::Utilities {

/// The readable, namespace-qualified name of a type, e.g. "Game::Scripts::GameController".
std::string TypeName(const std::type_info& type);
template <class T> std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace TovGenerics::Utilities
