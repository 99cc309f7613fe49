#pragma once
#include <string>

#include "platform/json/Json.h"
#include "platform/reflection/ReadContext.h"

namespace Engine::Reflection {

/// A record that names its type, as asset files hold it: {"type": "Name", "fields": {...}}, where
/// "fields" may be left out.
struct TypedRecord {
    std::string type;
    /// The values of the record's fields, inside the document read; an empty object when it gives none.
    const Json* fields = nullptr;
};

/// Reads the document as a typed record; the caller looks the type up. False, with the failure and
/// its place in the context, when the document is not an object, holds a key other than "type" and
/// "fields", names no type or has fields that are not an object. out.fields lives as long as document.
[[nodiscard]] bool ReadTypedRecord(const Json& document, TypedRecord& out, ReadContext& context);

} // namespace Engine::Reflection
