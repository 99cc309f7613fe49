#pragma once
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/json/Json.h"
#include "platform/reflection/FieldKinds.h"
#include "platform/reflection/JsonValues.h"

namespace Engine::Reflection {

/// How the owner of a write names the objects that references point at.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    /// The JSON form of a reference to target (a path, {"asset": ...}, ...).
    virtual Json DescribeReference(const Object& target) const = 0;
};

/// Writes the fields of a record or component into a JSON object, in declaration order, in the
/// forms files use (see JsonValues.h); enums by name when they have one.
class FieldWriter {
public:
    FieldWriter(const WriteContext& context, Json& object) : _context(context), _object(object) {}
    FieldWriter(const WriteContext&& context, Json& object) = delete; // it would outlive a temporary

    template <class T> void operator()(const char* name, T& field);

private:
    const WriteContext& _context;
    Json& _object;
};

template <class T> Json WriteValue(const T& value, const WriteContext& context);

/// Every field of the record or component as a JSON object.
template <class T> Json WriteFields(const T& value, const WriteContext& context) {
    Json object = Json::object();
    FieldWriter writer(context, object);
    VisitFields(const_cast<T&>(value), writer); // Fields is one non-const list for every walk
    return object;
}

// ---- implementation ----

Json WriteEventList(const EventListBase& list, const WriteContext& context);
Json WriteEnum(std::type_index type, std::int64_t value);

template <class T> Json WriteValue(const T& value, const WriteContext& context) {
    if constexpr (Kinds::IsRef<T>::value) {
        return value ? context.DescribeReference(*value.get()) : Json(nullptr);
    } else if constexpr (Kinds::EventListField<T>) {
        return WriteEventList(value, context);
    } else if constexpr (std::is_enum_v<T>) {
        return WriteEnum(typeid(T), static_cast<std::int64_t>(value));
    } else if constexpr (Kinds::IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& item : value)
            list.push_back(WriteValue<typename T::value_type>(item, context));
        return list;
    } else if constexpr (Kinds::Record<T>) {
        return WriteFields(value, context);
    } else {
        return WriteJsonValue(value);
    }
}

template <class T> void FieldWriter::operator()(const char* name, T& field) {
    _object[name] = WriteValue(field, _context);
}

} // namespace Engine::Reflection
