#pragma once
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace Engine {

class GameObject;
class Transform;

/// A deep copy of the object tree (a prefab's template or any live object): every object, its
/// name, tag, layer, active flag, transform and registered components with their fields. References
/// that point inside the copied tree are redirected to the copy; all others are kept. The copy is
/// built asleep, then placed: under parent (its local placement kept, or with worldPositionStays
/// its world placement), or without a parent as a root of the active scene at the original's world
/// placement. Then it wakes as any object does: Awake and OnEnable once, with every field already
/// set (nothing wakes when its active flags say inactive). Components of unregistered types are not
/// copied (logged). Null original: null (logged).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
/// The same, at this world position and rotation.
GameObject* Instantiate(GameObject* original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

/// Copies the component's object and returns the matching component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, glm::vec3 position, glm::quat rotation,
                                                        Transform* parent = nullptr);

// ---- implementation ----

namespace Assets {
/// Copies the component's object as Instantiate does; the copy's matching component, or null.
Component* InstantiateComponent(Component* original, const glm::vec3* position, const glm::quat* rotation,
                                Transform* parent, bool worldPositionStays);
} // namespace Assets

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent,
                                                        bool worldPositionStays) {
    return static_cast<T*>(
        Assets::InstantiateComponent(original, nullptr, nullptr, parent, worldPositionStays));
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, glm::vec3 position, glm::quat rotation,
                                                        Transform* parent) {
    return static_cast<T*>(Assets::InstantiateComponent(original, &position, &rotation, parent, true));
}

} // namespace Engine
