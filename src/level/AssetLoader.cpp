/*
 * Fills asset containers from Resources, either at once or through a coroutine that takes a list
 * one item at a time. The single-container methods load and store; the list methods loop over them
 * and report finished containers through a callback. The loader keeps no record of what it loaded,
 * so unloading works from the reference that each container holds.
 */
#include "level/AssetLoader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::AssetLoader);

namespace Game::Scripts {

AssetLoader* AssetLoader::Instance() {
    if (auto* found = Engine::Scene::FindObjectOfType<AssetLoader>()) return found;
    Engine::GameObject* object = Engine::GameObject::Create("AssetLoader");
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<AssetLoader>();
}

void AssetLoader::LoadAssetsSync(const std::vector<IAssetContainer*>& containers, const OnLoad& onLoad) {
    for (IAssetContainer* container : containers)
        LoadAssetSync(*container, onLoad);
}

void AssetLoader::LoadAssetSync(IAssetContainer& container, const OnLoad& onLoad) {
    container.SetLoadedAssetReference(Engine::Resources::Load(container.AssetPath()));
    if (onLoad) onLoad(container);
}

void AssetLoader::LoadAssetsAsync(std::vector<IAssetContainer*> containers, OnLoad onLoad) {
    StartCoroutine(LoadAssetsAsyncInternal(std::move(containers), std::move(onLoad)));
}

// Both parameters are taken by value so that they live in the coroutine frame; references to the
// caller's arguments could dangle after the first yield. The containers are held by pointer and
// must outlive the load.
Engine::Routine AssetLoader::LoadAssetsAsyncInternal(std::vector<IAssetContainer*> containers,
                                                     OnLoad onLoad) {
    for (IAssetContainer* container : containers) {
        Log.Debug("Loaded " + container->ContainerName(), "LoadAssetsAsyncInternal");
        // Shared: the routine may be gone (its object deactivated) before the load completes.
        auto done = std::make_shared<bool>(false);
        // LoadAssetAsync stores the asset before it calls this lambda, so once the flag is true
        // the container is filled and onLoad can use it.
        LoadAssetAsync(*container, [done](Engine::ResourceRequest&) { *done = true; });
        while (!*done)
            co_yield nullptr;
        if (onLoad) onLoad(*container);
    }
}

void AssetLoader::LoadAssetAsync(IAssetContainer& container, OnComplete onComplete) {
    auto request = Engine::Resources::LoadAsync(container.AssetPath());
    request->OnCompleted([&container, onComplete = std::move(onComplete)](Engine::ResourceRequest& done) {
        container.SetLoadedAssetReference(done.asset());
        if (onComplete) onComplete(done);
    });
}

void AssetLoader::UnloadAssets(const std::vector<IAssetContainer*>& containers) {
    for (IAssetContainer* container : containers)
        UnloadAsset(*container);
}

void AssetLoader::UnloadAsset(IAssetContainer& container) {
    if (Engine::Object* asset = container.LoadedAssetReference()) Engine::Resources::UnloadAsset(asset);
}

} // namespace Game::Scripts
