/*
 * Holds one process-wide table from enum type to its name list, filled by registrations and
 * searched by name or value.
 */
#include "platform/reflection/EnumNames.h"

#include <unordered_map>

namespace Engine::Reflection {
namespace {

// The static is built on the first call, so registrations running during static initialisation
// find it ready in any order.
std::unordered_map<std::type_index, EnumNames::Names>& Table() {
    static std::unordered_map<std::type_index, EnumNames::Names> table;
    return table;
}

} // namespace

void EnumNames::Add(std::type_index type, Names names) {
    Table()[type] = std::move(names);
}

const EnumNames::Names* EnumNames::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

const std::string* EnumNames::NameOf(std::type_index type, std::int64_t value) {
    const Names* names = Find(type);
    if (!names) return nullptr;
    for (const auto& [name, v] : *names)
        if (v == value) return &name;
    return nullptr;
}

} // namespace Engine::Reflection
