#pragma once
#include "platform/json/Json.h"
#include "platform/reflection/FieldPlace.h"
#include "platform/reflection/FieldWriter.h"
#include "platform/reflection/ReadContext.h"

namespace Engine {
class GameObject;
}

namespace Engine::Reflection {

/// The record of one object in a prefab or scene file:
///   {"name": "Glass1", "tag": "Obstacle", "layer": 10, "active": true,
///    "position": [0, 1.5, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///    "components": [{"type": "ObstacleBehaviour", "enabled": true, "fields": {...}}],
///    "children": [...]}
/// Every key may be left out (the defaults of a new object). position, rotation and scale are local
/// to the parent; rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]. "enabled" is only
/// for components with an enabled switch. "children" belongs to the tree and is not read here.

/// Applies the record to a new object that is not in a loaded scene (so no component wakes up),
/// adding its components and reading their fields. References are queued in the context.
void ReadObjectRecord(const Json& record, GameObject& object, const FieldPlace& place, ReadContext& context);

/// The object's record without "children".
Json WriteObjectRecord(const GameObject& object, const WriteContext& context);

} // namespace Engine::Reflection
