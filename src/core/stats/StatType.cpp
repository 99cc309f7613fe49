/*
 * Gives a value kind a readable name, used in cast errors, and decides from the model flag or that
 * name whether the kind is kept as text.
 */
#include "core/stats/StatType.h"

#include <cstdint>

#include "platform/system/DateTime.h"
#include "runtime/utilities/TypeName.h"

namespace Tovane::Plugins::TovStats::Models {

std::string StatType::Name() const {
    if (*_info == typeid(int)) return "int";
    if (*_info == typeid(float)) return "float";
    if (*_info == typeid(std::int64_t)) return "long";
    if (*_info == typeid(bool)) return "bool";
    if (*_info == typeid(Engine::DateTime)) return "DateTime";
    if (*_info == typeid(std::string)) return "string";
    return TovGenerics::Utilities::TypeName(*_info);
}

bool StatType::IsTextContainer() const {
    if (_isObservableModel) return true;
    std::string name = Name();
    // Substrings are matched because the name carries the element type, as in
    // "ObservableList<int>".
    return name.find("ObservableList") != std::string::npos ||
           name.find("ObservableDict") != std::string::npos;
}

} // namespace Tovane::Plugins::TovStats::Models
