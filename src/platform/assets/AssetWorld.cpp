#include "platform/assets/AssetWorld.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Scene.h"

namespace Engine::Assets {
namespace {

std::unique_ptr<AssetWorld>& Current() {
    static std::unique_ptr<AssetWorld> world;
    return world;
}

void Drop() {
    std::unique_ptr<AssetWorld> world = std::move(Current());
    SceneManager::objectsPerFrame = SceneManager::kDefaultObjectsPerFrame;
    for (auto& [path, entry] : world->assets)
        if (Object* asset = entry.asset.get()) entry.kind->unload(asset);
}

} // namespace

AssetWorld& AssetWorld::Get() {
    // A world first used during a teardown outlives its engine, whose scenes took its templates along.
    if (Current() && Current()->engine != Loop::Instance().id()) Drop();
    if (!Current()) {
        Current().reset(new AssetWorld());
        Loop::Instance().ShuttingDown.Add([] { Drop(); });
    }
    return *Current();
}

AssetWorld::AssetWorld() {
    Loop& loop = Loop::Instance();
    engine = loop.id();
    templates = loop.CreateScene("(prefab templates)", false);
    staging = loop.CreateScene("(staging)", false);
}

GameObject* CreateObjectIn(Scene* scene, std::string name) {
    Loop& loop = Loop::Instance();
    Scene* active = loop.activeScene();
    loop.SetActiveScene(scene); // GameObject::Create makes roots in the active scene only
    GameObject* object = GameObject::Create(std::move(name));
    loop.SetActiveScene(active);
    return object;
}

void MoveRoot(GameObject* root, Scene* to) {
    root->scene()->RemoveRoot(root);
    to->AddRoot(root);
}

} // namespace Engine::Assets
