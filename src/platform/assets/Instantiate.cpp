/*
 * Copies an object tree in two phases and then puts the copy in its final place. TreeCopy first
 * builds every object and component in the staging scene, where nothing wakes, and notes in a map
 * which copy belongs to which original. It then copies the component fields with that map, so
 * references inside the tree can be redirected. Place moves the finished copy out, which wakes it
 * with its fields already set. The public overloads differ only in the placement they pass and in
 * whether they return the object or a component.
 */
#include "platform/assets/Instantiate.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetWorld.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/reflection/FieldCopier.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {
namespace Assets {
namespace {

using Reflection::ComponentType;
using Reflection::TypeRegistry;

/// Copies a tree into the staging scene, asleep, then its fields once every copy exists.
class TreeCopy {
public:
    GameObject* Copy(GameObject& original) {
        GameObject* copy = CopyObject(original, nullptr);
        // Fields wait until the whole tree exists: a component may refer to an object further
        // down, whose copy would not be in the map yet if fields were copied along the way.
        for (const auto& [type, from, to] : _components)
            type->copy(*from, *to, _map);
        if (!_skipped.empty())
            Debug::LogError("Instantiate: components of unregistered types were not copied: " + _skipped +
                            ".");
        return copy;
    }

    // Null when the original has no copy, as for a component that was skipped; the copied object
    // exists all the same.
    Component* CopyOf(Component* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : static_cast<Component*>(it->second);
    }

private:
    struct ComponentPair {
        const ComponentType* type;
        const Component* from;
        Component* to;
    };

    GameObject* CopyObject(GameObject& original, Transform* parent) {
        GameObject* copy = CreateObjectIn(AssetWorld::Get().staging, original.name());
        Transform* transform = copy->transform();
        const Transform* source = original.transform();
        // Each copy starts as a root of the staging scene and is then hung under its parent's
        // copy. The local placement set below comes straight from the original.
        if (parent) transform->SetParent(parent, false);
        copy->SetTag(original.tag());
        copy->SetLayer(original.layer());
        copy->SetActive(original.activeSelf());
        transform->SetLocalPosition(source->localPosition());
        transform->SetLocalRotation(source->localRotation());
        transform->SetLocalScale(source->localScale());
        _map[&original] = copy;
        _map[source] = transform;
        for (const auto& owned : original.components()) {
            const Component& component = *owned;
            // The new object already has a transform, filled in above, so the original's transform
            // must not be added as a further component.
            if (&component == source) continue;
            const ComponentType* type = TypeRegistry::Of(component);
            // A type without an add function cannot be created on the copy, so it is listed with
            // the unregistered ones. The rest of the tree is still copied, and one error names
            // everything left out.
            if (!type || !type->add) {
                _skipped += (_skipped.empty() ? "" : ", ") + TypeRegistry::NameOf(typeid(component));
                continue;
            }
            Component* added = type->add(*copy);
            if (type->setEnabled) type->setEnabled(*added, type->getEnabled(component));
            _map[&component] = added;
            _components.push_back(ComponentPair{type, &component, added});
        }
        for (Transform* child : source->children())
            CopyObject(*child->gameObject(), transform);
        return copy;
    }

    Reflection::CopyMap _map;
    std::vector<ComponentPair> _components;
    std::string _skipped;
};

/// Takes the copy out of the staging scene to where it belongs, which wakes it.
void Place(GameObject* copy, const GameObject& original, const glm::vec3* position, const glm::quat* rotation,
           Transform* parent, bool worldPositionStays) {
    Transform* transform = copy->transform();
    const Transform* source = original.transform();
    // While the copy is a root of the staging scene its local placement is its world placement.
    if (position) {
        // Callers pass position and rotation together or not at all, so rotation is not tested.
        // The scale remains the original's local scale.
        transform->SetLocalPosition(*position);
        transform->SetLocalRotation(*rotation);
        worldPositionStays = true;
    } else if (!parent || worldPositionStays) {
        // Take an original at local (1,0,0) under a parent at (10,0,0), with no rotation or
        // scaling. Without a new parent the copy goes to (11,0,0). Under a new parent at (5,0,0)
        // with worldPositionStays false this branch is skipped, and the copied local (1,0,0) puts
        // it at (6,0,0).
        transform->SetLocalPosition(source->position());
        transform->SetLocalRotation(source->rotation());
        transform->SetLocalScale(source->lossyScale());
        worldPositionStays = true;
    }
    if (parent) {
        // Attaching to the parent is enough to take the copy out of staging; only a copy that
        // becomes a root needs MoveRoot and the refresh after it.
        transform->SetParent(parent, worldPositionStays);
        return;
    }
    MoveRoot(copy, Loop::Instance().activeScene());
    copy->RefreshHierarchy();
}

GameObject* InstantiateObject(GameObject* original, const glm::vec3* position, const glm::quat* rotation,
                              Transform* parent, bool worldPositionStays, TreeCopy& tree) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is null.");
        return nullptr;
    }
    GameObject* copy = tree.Copy(*original);
    Place(copy, *original, position, rotation, parent, worldPositionStays);
    return copy;
}

} // namespace

Component* InstantiateComponent(Component* original, const glm::vec3* position, const glm::quat* rotation,
                                Transform* parent, bool worldPositionStays) {
    TreeCopy tree;
    // A null component is passed on as a null object, so the error is logged in one place. The
    // tree outlives the call because its map is needed to find the matching component.
    if (!InstantiateObject(original ? original->gameObject() : nullptr, position, rotation, parent,
                           worldPositionStays, tree))
        return nullptr;
    return tree.CopyOf(original);
}

} // namespace Assets

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    Assets::TreeCopy tree;
    return Assets::InstantiateObject(original, nullptr, nullptr, parent, worldPositionStays, tree);
}

GameObject* Instantiate(GameObject* original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    Assets::TreeCopy tree;
    return Assets::InstantiateObject(original, &position, &rotation, parent, true, tree);
}

} // namespace Engine
