/*
 * Turns an island's stored path into the path it is loaded by, and checks the object that comes
 * back. The object must be a game object and carry the island component before a pool is made for
 * it. A failed check is logged and ends the call.
 */
#include "level/ObstacleIslandInfo.h"

#include "platform/core/GameObject.h"
#include "runtime/pool/TovObjectPoolManager.h"

TOV_DATA_ASSET(Game::Scripts::ObstacleIslandInfo);

namespace Game::Scripts {
namespace {

constexpr std::string_view kTemplateExtension = ".prefab";

} // namespace

std::string ObstacleIslandInfo::AssetPath() const {
    std::string path = _islandResourcePath;
    // The search starts over after each erase, so an extension formed by the join goes too:
    // "a.pre.prefabfab" ends as "a".
    for (auto at = path.find(kTemplateExtension); at != std::string::npos; at = path.find(kTemplateExtension))
        path.erase(at, kTemplateExtension.size());
    return path;
}

void ObstacleIslandInfo::SetLoadedAssetReference(Engine::Object* asset) {
    _loaded = asset;
    // Cleared first so that a failed reload does not keep an earlier template's component.
    _island = nullptr;
    auto* object = dynamic_cast<Engine::GameObject*>(asset);
    if (!object) {
        _log.Error("Island '" + name() + "': '" + _islandResourcePath + "' is not a loaded template.");
        return;
    }
    _island = object->GetComponent<ObstacleIslandBehaviour>();
    if (!_island) {
        _log.Error("Island '" + name() + "': the template '" + _islandResourcePath +
                   "' has no ObstacleIslandBehaviour.");
        return;
    }
    // The pool is made before the event, so a listener can already use it.
    Tovane::Pooling::TovObjectPoolManager::CreatePool(object, 1);
    AssetLoaded.Raise(this);
}

} // namespace Game::Scripts
