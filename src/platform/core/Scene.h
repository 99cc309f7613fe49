#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {

/// A set of root objects. Loaded scenes live in the Loop; one of them is active (new objects go
/// there), and a special scene holds the objects kept across scene loads.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    /// Unique for the life of the process: tells a scene from a later one at the same address.
    std::uint64_t id() const { return _id; }
    bool isLoaded() const { return _loaded; }
    /// True while DestroyAllObjects runs.
    bool isUnloading() const { return _unloading; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }

    /// The first component of type T on an object of any loaded scene, depth first in root order;
    /// only active objects unless includeInactive.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Engine internals.
    void AddRoot(GameObject* root);
    void RemoveRoot(GameObject* root);
    void MoveRoot(GameObject* root, int index);
    void SetLoaded(bool loaded) { _loaded = loaded; }
    /// Destroys every root object now.
    void DestroyAllObjects();
    static const std::vector<Scene*>& LoadedScenes();

private:
    std::string _name;
    std::uint64_t _id = 0;
    std::vector<GameObject*> _roots;
    bool _loaded = false;
    bool _unloading = false;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : LoadedScenes())
        for (GameObject* root : scene->_roots)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes())
        for (GameObject* root : scene->_roots)
            root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

} // namespace Engine
