#pragma once
#include <string>
#include <typeindex>

namespace Engine::Reflection {

/// The type's namespace-qualified name as C++ spells it ("Game::Scripts::GameController"); the
/// compiler's own name for it when that cannot be demangled.
std::string ReadableTypeName(std::type_index type);

} // namespace Engine::Reflection
