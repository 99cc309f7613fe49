/*
 * Applies a JSON record to a game object and builds such a record from one. Reading goes from the
 * object's own settings to its components, and each component is created through its TypeRegistry
 * entry before its fields are read. Errors go to the shared ReadContext, whose failed state stops
 * the remaining steps, so callers check the context rather than a return value. Writing takes the
 * same path backwards, using the registry entry's getters and a FieldWriter.
 */
#include "platform/reflection/ObjectRecord.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine::Reflection {
namespace {

// "children" is listed so that a record containing it passes the key check, although nothing here
// reads it.
constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};

// Reports the first unknown key at its own place, so a misspelt key such as "postion" becomes an
// error instead of being silently skipped.
template <std::size_t N>
bool CheckKeys(const Json& object, const std::array<std::string_view, N>& known, const FieldPlace& place,
               ReadContext& context) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            context.Fail(FieldPlace(place, it.key()), "unknown key");
            return false;
        }
    return true;
}

/// Reads the member into a value when present; false after a failure.
template <class T>
bool ReadMember(const Json& object, const char* key, T& out, const FieldPlace& place, ReadContext& context) {
    // An absent key is no error and leaves out at the value the caller put there. The result
    // reflects the context as a whole, so it is also false if something failed earlier.
    auto it = object.find(key);
    if (it != object.end()) ReadValue(*it, out, FieldPlace(place, key), context);
    return !context.failed();
}

// Everything about the type is checked before add is called, so an unknown or unsuitable type
// leaves the object untouched. After that point a failure leaves the new component on the object,
// and the caller has to discard the object or otherwise deal with the failed context.
void ReadComponent(const Json& record, GameObject& object, const FieldPlace& place, ReadContext& context) {
    if (!record.is_object()) {
        context.Fail(place, "expected a component object");
        return;
    }
    if (!CheckKeys(record, kComponentKeys, place, context)) return;
    auto typeName = record.find("type");
    if (typeName == record.end() || !typeName->is_string()) {
        context.Fail(FieldPlace(place, "type"), "expected a component type name");
        return;
    }
    FieldPlace typePlace(place, "type");
    const std::string& name = typeName->get_ref<const std::string&>();
    const ComponentType* type = TypeRegistry::Find(name);
    if (!type) {
        context.Fail(typePlace, "unknown component type '" + name + "'");
        return;
    }
    // Each object already has its transform, which ReadObjectRecord fills from the position,
    // rotation and scale keys.
    if (type->type == typeid(Transform)) {
        context.Fail(typePlace, "the transform is part of the object record (position, rotation, scale)");
        return;
    }
    if (!type->add) {
        context.Fail(typePlace, "the component type '" + name +
                                    "' cannot be created (abstract, or no default constructor)");
        return;
    }
    Component* component = type->add(object);
    if (auto enabled = record.find("enabled"); enabled != record.end()) {
        FieldPlace enabledPlace(place, "enabled");
        bool value = true;
        // setEnabled is null for types without the switch. Even "enabled": true is an error for
        // them.
        if (!type->setEnabled) {
            context.Fail(enabledPlace, "'" + name + "' has no enabled switch");
            return;
        }
        ReadValue(*enabled, value, enabledPlace, context);
        // Without this check a value of the wrong type would still reach setEnabled, as the
        // initial true.
        if (context.failed()) return;
        type->setEnabled(*component, value);
    }
    auto fields = record.find("fields");
    if (fields == record.end()) return;
    FieldPlace fieldsPlace(place, "fields");
    if (!fields->is_object()) {
        context.Fail(fieldsPlace, "expected an object of field values");
        return;
    }
    FieldReader reader(context, *fields, fieldsPlace);
    type->read(*component, reader);
    // Has to follow type->read, the step in which the type's fields pass through the reader.
    reader.CheckUnknown();
}

} // namespace

void ReadObjectRecord(const Json& record, GameObject& object, const FieldPlace& place, ReadContext& context) {
    if (!record.is_object()) {
        context.Fail(place, "expected an object record");
        return;
    }
    if (!CheckKeys(record, kObjectKeys, place, context)) return;
    // The locals start from the object's current state, so a key that is left out writes back what
    // was already there. No setter runs until all seven values have been read and the layer
    // checked, so a bad "scale" does not leave a half-applied name or position.
    std::string name = object.name();
    std::string tag = object.tag();
    int layer = object.layer();
    bool active = object.activeSelf();
    Transform& transform = *object.transform();
    glm::vec3 position = transform.localPosition();
    glm::quat rotation = transform.localRotation();
    glm::vec3 scale = transform.localScale();
    if (!ReadMember(record, "name", name, place, context) ||
        !ReadMember(record, "tag", tag, place, context) ||
        !ReadMember(record, "layer", layer, place, context) ||
        !ReadMember(record, "active", active, place, context) ||
        !ReadMember(record, "position", position, place, context) ||
        !ReadMember(record, "rotation", rotation, place, context) ||
        !ReadMember(record, "scale", scale, place, context))
        return;
    // Both ends are allowed: 0 and 31 pass, -1 and 32 fail.
    if (layer < 0 || layer > 31) {
        context.Fail(FieldPlace(place, "layer"), "a layer is a number from 0 to 31");
        return;
    }
    object.SetName(std::move(name));
    object.SetTag(std::move(tag));
    object.SetLayer(layer);
    object.SetActive(active);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);

    auto components = record.find("components");
    if (components == record.end()) return;
    FieldPlace componentsPlace(place, "components");
    if (!components->is_array()) {
        context.Fail(componentsPlace, "expected an array of components");
        return;
    }
    // Components are added in array order, and the loop ends at the first failure with the earlier
    // ones still attached.
    for (std::size_t i = 0; i < components->size() && !context.failed(); ++i)
        ReadComponent((*components)[i], object, FieldPlace(componentsPlace, i), context);
}

Json WriteObjectRecord(const GameObject& object, const WriteContext& context) {
    const Transform& transform = *object.transform();
    Json record = Json::object();
    record["name"] = object.name();
    record["tag"] = object.tag();
    record["layer"] = object.layer();
    record["active"] = object.activeSelf();
    record["position"] = WriteJsonValue(transform.localPosition());
    // The rotation comes out as a quaternion, even if the record it was read from used Euler
    // degrees.
    record["rotation"] = WriteJsonValue(transform.localRotation());
    record["scale"] = WriteJsonValue(transform.localScale());
    Json components = Json::array();
    for (const auto& owned : object.components()) {
        const Component& component = *owned;
        // The transform is already covered by the three keys above, and ReadComponent refuses an
        // entry of that type.
        if (&component == object.transform()) continue;
        const ComponentType* type = TypeRegistry::Of(component);
        Json entry = Json::object();
        // Without a registry entry there is no way to walk the fields, so the component is listed
        // with a descriptive type text only and still holds its position in the array.
        if (!type) {
            entry["type"] = std::string("(unregistered ") + typeid(component).name() + ")";
            components.push_back(std::move(entry));
            continue;
        }
        entry["type"] = type->name;
        // Left out for types without a getter, in step with the reader, which rejects the key
        // where there is no switch.
        if (type->getEnabled) entry["enabled"] = type->getEnabled(component);
        Json fields = Json::object();
        // The writer keeps references to context and fields, so fields may be moved into the entry
        // only after type->write has finished.
        FieldWriter writer(context, fields);
        type->write(component, writer);
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    record["components"] = std::move(components);
    return record;
}

} // namespace Engine::Reflection
