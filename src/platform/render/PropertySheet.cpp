/*
 * Keeps shader values in a flat list searched by id. The setters go through Slot, which finds or
 * adds the single entry of an id, and the typed getters go through Find, which also requires the
 * kind to match. An id thus holds one kind at a time, that of the last setter.
 */
#include "platform/render/PropertySheet.h"

#include "platform/render/Texture.h"

namespace Engine {

PropertySheet::Value& PropertySheet::Slot(int id, PropertyKind kind) {
    for (Value& value : _values)
        if (value.id == id) {
            // Changes the kind of an existing entry: after SetFloat on an id that held a colour,
            // TryGetColor fails.
            value.kind = kind;
            return value;
        }
    // A later append may move the entries, so callers write through the reference at once.
    return _values.emplace_back(Value{id, kind, {}, 0.0f, 0, nullptr});
}

const PropertySheet::Value* PropertySheet::Find(int id, PropertyKind kind) const {
    for (const Value& value : _values)
        if (value.id == id && value.kind == kind) return &value;
    return nullptr;
}

void PropertySheet::SetColor(int id, Color value) {
    Slot(id, PropertyKind::Color).color = value;
}

void PropertySheet::SetFloat(int id, float value) {
    Slot(id, PropertyKind::Float).number = value;
}

void PropertySheet::SetInt(int id, int value) {
    Slot(id, PropertyKind::Int).integer = value;
}

void PropertySheet::SetTexture(int id, Texture* value) {
    Slot(id, PropertyKind::Texture).texture = value;
}

bool PropertySheet::TryGetColor(int id, Color& out) const {
    const Value* value = Find(id, PropertyKind::Color);
    if (value) out = value->color;
    return value != nullptr;
}

bool PropertySheet::TryGetFloat(int id, float& out) const {
    const Value* value = Find(id, PropertyKind::Float);
    if (value) out = value->number;
    return value != nullptr;
}

bool PropertySheet::TryGetInt(int id, int& out) const {
    const Value* value = Find(id, PropertyKind::Int);
    if (value) out = value->integer;
    return value != nullptr;
}

bool PropertySheet::TryGetTexture(int id, Texture*& out) const {
    const Value* value = Find(id, PropertyKind::Texture);
    if (value) out = value->texture.get();
    return value != nullptr;
}

// Ignores the kind, so it can be true while a typed getter fails.
bool PropertySheet::Has(int id) const {
    for (const Value& value : _values)
        if (value.id == id) return true;
    return false;
}

} // namespace Engine
