/*
 * Reads references, event lists and enums from JSON, and rejects members that no field claimed.
 * References and event targets are only parsed here: the context queues them, with the field's
 * address or the list and entry index, to be resolved later. Fields and lists must therefore stay
 * at the same address until then.
 */
#include "platform/reflection/FieldReader.h"

#include <algorithm>

#include "platform/reflection/EnumNames.h"

namespace Engine::Reflection {

// Must run after the fields are visited, because the visit fills _seen. If only "speed" was
// visited, a member "sped" fails here. An earlier failure ends the check at once.
void FieldReader::CheckUnknown() {
    if (_context.failed()) return;
    for (auto it = _object.begin(); it != _object.end(); ++it)
        if (std::find(_seen.begin(), _seen.end(), it.key()) == _seen.end()) {
            _context.Fail(FieldPlace(_place, it.key()), "unknown field");
            return;
        }
}

void ReadReference(const Json& json, void* field, AssignFn assign, const FieldPlace& place,
                   ReadContext& context) {
    std::string error;
    // An empty RefTarget makes AssignReference store null without an error, so nothing needs
    // queueing.
    if (json.is_null()) {
        assign(field, RefTarget{}, error);
        return;
    }
    ReferenceSpec reference;
    if (!ParseReference(json, reference, error)) {
        context.Fail(place, error);
        return;
    }
    // The place becomes text now because its nodes live on the stack of the walk and are gone when
    // the reference is resolved.
    context.references.push_back(PendingReference{std::move(reference), place.ToString(), field, assign});
}

void ReadEventList(const Json& json, EventListBase& list, const FieldPlace& place, ReadContext& context) {
    if (!json.is_array()) {
        context.Fail(place, "expected an array of {\"target\": ..., \"method\": ...} entries");
        return;
    }
    // Entries from the file replace the old ones. A failure further down leaves those already
    // appended in the list.
    list.ClearPersistent();
    for (std::size_t i = 0; i < json.size(); ++i) {
        FieldPlace entry(place, i);
        const Json& item = json[i];
        if (!item.is_object()) {
            context.Fail(entry, "expected {\"target\": ..., \"method\": ...}");
            return;
        }
        for (auto it = item.begin(); it != item.end(); ++it)
            if (it.key() != "target" && it.key() != "method") {
                context.Fail(FieldPlace(entry, it.key()), "unknown member");
                return;
            }
        auto method = item.find("method");
        if (method == item.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
            context.Fail(FieldPlace(entry, "method"), "expected a method name");
            return;
        }
        auto target = item.find("target");
        ReferenceSpec reference;
        std::string error;
        if (target == item.end() || target->is_null()) {
            context.Fail(FieldPlace(entry, "target"), "an event entry needs a target");
            return;
        }
        if (!ParseReference(*target, reference, error)) {
            context.Fail(FieldPlace(entry, "target"), error);
            return;
        }
        // An index stays right when later appends move the entries in memory, which a pointer
        // would not.
        std::size_t index = list.AppendUnbound(method->get<std::string>());
        context.bindings.push_back(PendingBinding{std::move(reference), entry.ToString(), &list, index});
    }
}

bool ReadEnum(const Json& json, std::type_index type, std::int64_t& out, std::string& outError) {
    if (json.is_string()) {
        const EnumNames::Names* names = EnumNames::Find(type);
        if (!names) {
            outError = "this enum has no names; write its number";
            return false;
        }
        for (const auto& [name, value] : *names)
            if (name == json.get_ref<const std::string&>()) {
                out = value;
                return true;
            }
        std::string known;
        for (const auto& entry : *names)
            known += (known.empty() ? "" : ", ") + entry.first;
        outError = "unknown value \"" + json.get<std::string>() + "\" (known: " + known + ")";
        return false;
    }
    // A number need not match a registered name; ReadValue then checks that it fits the enum's
    // underlying type.
    if (TryGetLong(json, out)) return true;
    outError = "expected an enum name or number";
    return false;
}

} // namespace Engine::Reflection
