/*
 * Checks a document's shape step by step, stops at the first failure, and points out.fields at the
 * values without copying them.
 */
#include "platform/reflection/TypedRecord.h"

namespace Engine::Reflection {

bool ReadTypedRecord(const Json& document, TypedRecord& out, ReadContext& context) {
    // Static, because out.fields still points here after the call when the document gives no
    // fields.
    static const Json noFields = Json::object();
    FieldPlace top("");
    if (!document.is_object()) {
        context.Fail(top, "expected an object with \"type\" and \"fields\"");
        return false;
    }
    // Refusing other keys turns a misspelt "fields" into an error instead of a record without
    // values.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            context.Fail(FieldPlace(top, it.key()), "unknown key");
            return false;
        }
    auto type = document.find("type");
    if (type == document.end() || !TryGetString(*type, out.type)) {
        context.Fail("type", "expected a type name");
        return false;
    }
    auto fields = document.find("fields");
    if (fields != document.end() && !fields->is_object()) {
        context.Fail("fields", "expected an object of field values");
        return false;
    }
    out.fields = fields == document.end() ? &noFields : &*fields;
    return true;
}

} // namespace Engine::Reflection
