#pragma once
#include <string>

#include "level/IAssetContainer.h"
#include "level/ObstacleIslandBehaviour.h"
#include "platform/assets/DataAsset.h"
#include "platform/core/Event.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// One island template of the catalogue: where it lies and its difficulty. Once loaded it knows
/// the template's island component and has a pool for it.
class ObstacleIslandInfo : public Engine::DataAsset, public IAssetContainer {
public:
    int DifficultyLevel = 1;
    /// The template's island component; null until loaded (or when the template has none).
    ObstacleIslandBehaviour* Island() const { return _island.get(); }
    Engine::Event<IAssetContainer*> AssetLoaded;

    /// The resource path with every ".prefab" removed.
    std::string AssetPath() const override;
    Engine::Object* LoadedAssetReference() const override { return _loaded.get(); }
    /// Takes the island component of a loaded template, makes its pool (one instance) and raises
    /// AssetLoaded. Anything that is not an island template is logged and leaves Island null.
    void SetLoadedAssetReference(Engine::Object* asset) override;
    const std::string& ContainerName() const override { return name(); }

    template <class V> void Fields(V& v) {
        v("_islandResourcePath", _islandResourcePath);
        v("DifficultyLevel", DifficultyLevel);
    }

private:
    std::string _islandResourcePath;
    Engine::Ref<Engine::Object> _loaded;
    Engine::Ref<ObstacleIslandBehaviour> _island;
    Tovane::Logging::TovLog _log{"ObstacleIslandInfo", Tovane::Logging::DebugLevels::Error};
};

} // namespace Game::Scripts
