#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Engine {

class Scene;

/// A scene object: always a Transform, any number of components, a tag, a layer (0-31) and an
/// active flag. Owned by its parent, or by its scene when it is a root.
class GameObject final : public Object {
public:
    /// Creates an active root object in the active scene.
    static GameObject* Create(std::string name = "New Game Object");
    ~GameObject() override;

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activating calls Awake (first time) and OnEnable down the subtree; deactivating calls OnDisable
    /// on every live component whose object leaves the hierarchy's active part, and stops their routines.
    void SetActive(bool active);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    /// Adds a component; on an active object it gets Awake then OnEnable before this returns.
    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    /// This object or any descendant, depth first; only active objects unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /// The first active object with this name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);
    /// The first active object with this tag in the loaded scenes, or null.
    static GameObject* FindWithTag(std::string_view tag);

    // Engine internals.
    void RefreshComponent(Component* component);
    void DestroyComponent(Component* component);
    void RefreshHierarchy();
    void SetSceneRecursive(Scene* scene);

protected:
    void DestroyNow() override;

private:
    explicit GameObject(std::string name, Scene* scene);
    Component* Attach(std::unique_ptr<Component> component);
    void SetHierarchyFlags();
    void RunHierarchyCallbacks();

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    /// Its flag changed and its components' callbacks have not run since.
    bool _callbacksPending = false;
    bool _destroying = false;
};

} // namespace Engine

namespace Engine {

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T, class... A> T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (Transform* child : _transform->children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace Engine
