/*
 * Sets up the two hidden scenes, frees the loaded assets at shutdown, and offers helpers to make
 * an object in a chosen scene and move it to another.
 */
#include "platform/assets/AssetWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Scene.h"

namespace Engine::Assets {

AssetWorld& AssetWorld::Get() {
    return *Loop::Instance().assets();
}

AssetWorld::AssetWorld() {
    Loop& loop = Loop::Instance();
    templates = loop.CreateScene("(prefab templates)", false);
    staging = loop.CreateScene("(staging)", false);
}

AssetWorld::~AssetWorld() {
    SceneManager::objectsPerFrame = SceneManager::kDefaultObjectsPerFrame;
    // Each asset is freed by the kind that loaded it; an entry whose asset is already gone is
    // passed over.
    for (auto& [path, entry] : assets)
        if (Object* asset = entry.asset.get()) entry.kind->unload(asset);
}

GameObject* CreateObjectIn(Scene* scene, std::string name) {
    Loop& loop = Loop::Instance();
    Scene* active = loop.activeScene();
    loop.SetActiveScene(scene); // GameObject::Create makes roots in the active scene only
    GameObject* object = GameObject::Create(std::move(name));
    // Put back at once, or roots created later would land in the given scene.
    loop.SetActiveScene(active);
    return object;
}

void MoveRoot(GameObject* root, Scene* to) {
    root->scene()->RemoveRoot(root);
    to->AddRoot(root);
}

} // namespace Engine::Assets
