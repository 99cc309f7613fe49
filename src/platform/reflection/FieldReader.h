#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/json/Json.h"
#include "platform/reflection/FieldKinds.h"
#include "platform/reflection/FieldPlace.h"
#include "platform/reflection/JsonValues.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine::Reflection {

/// Reads the values of a record's or component's fields from a JSON object whose members are
/// field names. Fields the object leaves out keep their values; a member that names no field is
/// an error (CheckUnknown). Errors go to the context; the first one stops the reading.
/// References are not resolved here: they are queued in the context for the file's owner.
class FieldReader {
public:
    FieldReader(ReadContext& context, const Json& object, const FieldPlace& place)
        : _context(context), _object(object), _place(place) {}

    template <class T> void operator()(const char* name, T& field);
    /// Fails on the first member of the object that no visited field named.
    void CheckUnknown();

private:
    ReadContext& _context;
    const Json& _object;
    const FieldPlace& _place;
    std::vector<std::string_view> _seen;
};

/// Reads one value of any field kind (see FieldKinds.h).
template <class T> void ReadValue(const Json& json, T& out, const FieldPlace& place, ReadContext& context);

/// Reads every field of a record or component from the object, then checks for unknown members.
template <class T>
void ReadFields(const Json& object, T& value, const FieldPlace& place, ReadContext& context) {
    FieldReader reader(context, object, place);
    VisitFields(value, reader);
    reader.CheckUnknown();
}

// ---- implementation ----

/// Queues the reference for resolution (null is stored at once).
void ReadReference(const Json& json, void* field, AssignFn assign, const FieldPlace& place,
                   ReadContext& context);
void ReadEventList(const Json& json, EventListBase& list, const FieldPlace& place, ReadContext& context);
/// An enum value by name (when the type has names) or by number.
bool ReadEnum(const Json& json, std::type_index type, std::int64_t& out, std::string& outError);

template <class T> bool AssignReference(void* field, const RefTarget& target, std::string& outError) {
    auto& ref = *static_cast<Ref<T>*>(field);
    if (!target.object && !target.component && !target.asset) {
        ref = nullptr;
        return true;
    }
    T* value = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (target.component) {
            outError = "expected an object, not a component";
            return false;
        }
        value = target.object;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (target.component)
            value = dynamic_cast<T*>(target.component);
        else if (target.object)
            value = target.object->template GetComponent<T>();
    } else {
        Object* object = target.asset       ? target.asset
                         : target.component ? static_cast<Object*>(target.component)
                                            : static_cast<Object*>(target.object);
        value = dynamic_cast<T*>(object);
    }
    if (!value) {
        outError = "the target is not " + TypeRegistry::NameOf(typeid(T)) + " and has none";
        return false;
    }
    ref = value;
    return true;
}

template <class T>
void ReadList(const Json& json, std::vector<T>& out, const FieldPlace& place, ReadContext& context) {
    if (!json.is_array()) {
        context.Fail(place, "expected an array");
        return;
    }
    // Sized once: queued references point into the elements.
    out.clear();
    out.resize(json.size());
    for (std::size_t i = 0; i < json.size() && !context.failed(); ++i) {
        FieldPlace element(place, i);
        if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            ReadValue(json[i], value, element, context);
            out[i] = value;
        } else {
            ReadValue(json[i], out[i], element, context);
        }
    }
}

template <class T> void ReadValue(const Json& json, T& out, const FieldPlace& place, ReadContext& context) {
    if (context.failed()) return;
    std::string error;
    if constexpr (Kinds::IsRef<T>::value) {
        ReadReference(json, &out, &AssignReference<typename Kinds::IsRef<T>::Target>, place, context);
    } else if constexpr (Kinds::EventListField<T>) {
        ReadEventList(json, out, place, context);
    } else if constexpr (std::is_enum_v<T>) {
        std::int64_t raw = 0;
        if (!ReadEnum(json, typeid(T), raw, error))
            context.Fail(place, error);
        else if (!std::in_range<std::underlying_type_t<T>>(raw))
            context.Fail(place, "the number is out of range");
        else
            out = static_cast<T>(raw);
    } else if constexpr (Kinds::IsVector<T>::value) {
        ReadList(json, out, place, context);
    } else if constexpr (Kinds::Record<T>) {
        if (!json.is_object())
            context.Fail(place, "expected an object");
        else
            ReadFields(json, out, place, context);
    } else if constexpr (requires { ReadJsonValue(json, out, error); }) {
        if (!ReadJsonValue(json, out, error)) context.Fail(place, error);
    } else {
        static_assert(Kinds::Unsupported<T>, "this field type is not a reflected field kind");
    }
}

template <class T> void FieldReader::operator()(const char* name, T& field) {
    _seen.emplace_back(name);
    auto it = _object.find(name);
    if (it == _object.end() || _context.failed()) return;
    FieldPlace place(_place, name);
    ReadValue(*it, field, place, _context);
}

} // namespace Engine::Reflection
