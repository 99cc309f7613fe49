#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine::Reflection {

/// Names of enum values, so files may write an enum by name ("Additive") as well as by number.
/// Registered during static initialisation (TOV_ENUM in Reflect.h). Process-wide.
class EnumNames {
public:
    using Names = std::vector<std::pair<std::string, std::int64_t>>;

    static void Add(std::type_index type, Names names);
    /// The registered names of the type, or null.
    static const Names* Find(std::type_index type);
    /// The first name of value, or null when it has none.
    static const std::string* NameOf(std::type_index type, std::int64_t value);
};

/// Registers the names of the enum E.
template <class E> struct EnumRegistration {
    EnumRegistration(std::initializer_list<std::pair<const char*, E>> names) {
        EnumNames::Names list;
        for (const auto& [name, value] : names)
            list.emplace_back(name, static_cast<std::int64_t>(value));
        EnumNames::Add(typeid(E), std::move(list));
    }
};

} // namespace Engine::Reflection
