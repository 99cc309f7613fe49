#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "level/IAssetContainer.h"
#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// Loads the assets that containers name, now or over frames, and stores them in the containers.
class AssetLoader : public Engine::Behaviour {
public:
    using OnLoad = std::function<void(IAssetContainer&)>;
    using OnComplete = std::function<void(Engine::ResourceRequest&)>;

    /// The loader in the loaded scenes, or a new "AssetLoader" object kept across scene loads.
    static AssetLoader* Instance();

    /// Each in order: loads now, stores the asset, then calls onLoad.
    void LoadAssetsSync(const std::vector<IAssetContainer*>& containers, const OnLoad& onLoad = {});
    void LoadAssetSync(IAssetContainer& container, const OnLoad& onLoad = {});
    /// One after the other, each started when the one before has completed.
    void LoadAssetsAsync(std::vector<IAssetContainer*> containers, OnLoad onLoad = {});
    /// Loads on a later frame; stores the asset, then calls onComplete with the finished request.
    void LoadAssetAsync(IAssetContainer& container, OnComplete onComplete = {});
    void UnloadAssets(const std::vector<IAssetContainer*>& containers);
    void UnloadAsset(IAssetContainer& container);

    Tovane::Logging::TovLog Log{"AssetLoader", Tovane::Logging::DebugLevels::Debug};

private:
    Engine::Routine LoadAssetsAsyncInternal(std::vector<IAssetContainer*> containers, OnLoad onLoad);
};

} // namespace Game::Scripts
