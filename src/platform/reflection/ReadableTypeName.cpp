/*
 * Asks the C++ ABI's demangler for a type's source spelling.
 */
#include "platform/reflection/ReadableTypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine::Reflection {

std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    // With no buffer passed in, the demangler allocates the result with malloc, so free releases
    // it.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

} // namespace Engine::Reflection
