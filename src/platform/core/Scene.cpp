/*
 * Keeps a scene's root objects in order and destroys those still listed when the scene itself is
 * destroyed.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Loop.h"

namespace Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {
    static std::uint64_t scenes = 0;
    _id = ++scenes;
}

Scene::~Scene() {
    DestroyAllObjects();
}

void Scene::AddRoot(GameObject* root) {
    _roots.push_back(root);
    root->SetSceneRecursive(this);
}

void Scene::RemoveRoot(GameObject* root) {
    auto it = std::find(_roots.begin(), _roots.end(), root);
    if (it != _roots.end()) _roots.erase(it);
}

void Scene::MoveRoot(GameObject* root, int index) {
    RemoveRoot(root);
    // The root has already left the list, so index counts the others: with 3 left, -1 or 4 becomes
    // 3, the end.
    if (index < 0 || index > rootCount()) index = rootCount();
    _roots.insert(_roots.begin() + index, root);
}

void Scene::DestroyAllObjects() {
    _unloading = true;
    // Reads the back afresh each pass; the loop ends only once every root has left _roots.
    while (!_roots.empty())
        Object::DestroyImmediate(_roots.back());
    _unloading = false;
}

const std::vector<Scene*>& Scene::LoadedScenes() {
    return Loop::Instance().loadedScenes();
}

} // namespace Engine
