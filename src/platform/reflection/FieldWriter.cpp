/*
 * Turns event lists and enums into the JSON shapes that the field reader parses, naming targets
 * through the write context.
 */
#include "platform/reflection/FieldWriter.h"

#include "platform/reflection/EnumNames.h"

namespace Engine::Reflection {

Json WriteEventList(const EventListBase& list, const WriteContext& context) {
    Json entries = Json::array();
    for (std::size_t i = 0; i < list.GetPersistentEventCount(); ++i) {
        const Component* target = list.GetPersistentTarget(i);
        entries.push_back(Json{{"target", target ? context.DescribeReference(*target) : Json(nullptr)},
                               {"method", list.GetPersistentMethodName(i)}});
    }
    return entries;
}

Json WriteEnum(std::type_index type, std::int64_t value) {
    // A value with two names is written under the one registered first, and a value with none as
    // its number.
    if (const std::string* name = EnumNames::NameOf(type, value)) return *name;
    return value;
}

} // namespace Engine::Reflection
