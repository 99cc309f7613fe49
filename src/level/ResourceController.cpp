/*
 * Collects island infos by difficulty and hands them to the asset loader: everything up to the
 * stored player level's cap in one synchronous batch on Awake, then one more difficulty per later
 * call. A counter of the last difficulty handled joins the two, so later calls carry on where
 * Awake stopped.
 */
#include "level/ResourceController.h"

#include "level/AssetLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::ResourceController);
TOV_METHOD(Game::Scripts::ResourceController, OnSceneReadyCallback);

namespace Game::Scripts {

std::vector<IAssetContainer*>
ResourceController::Containers(const std::vector<Engine::Ref<ObstacleIslandInfo>>& islands) {
    std::vector<IAssetContainer*> containers;
    // Empty slots are dropped, so the loader gets no null entry.
    for (const auto& island : islands)
        if (island) containers.push_back(island.get());
    return containers;
}

void ResourceController::Awake() {
    Engine::Object::DontDestroyOnLoad(gameObject());
    if (!_islandsCollection || !_gameDifficultyData) {
        Log.Error("The island collection or the difficulty data is not set: no island is loaded.");
        // The cap stays at 1 and the counter at 0, their initial values.
        return;
    }
    // Straight from the store: the stat registries may not be up yet.
    _difficultyCap = _gameDifficultyData->GetMaxDifficulty(Engine::PlayerPrefs::GetInt("PlayerLevel", 1));
    std::vector<IAssetContainer*> containers;
    for (int difficulty = 1; difficulty <= _difficultyCap; ++difficulty) {
        const auto* islands = _islandsCollection->Islands(difficulty);
        if (!islands) {
            Log.Error("The island collection has no islands of difficulty " + std::to_string(difficulty) +
                      ".");
        } else {
            auto more = Containers(*islands);
            containers.insert(containers.end(), more.begin(), more.end());
        }
        // Advances even for a difficulty without islands: after a cap of 3, LoadNextDifficulty
        // asks for 4.
        _lastLoadedDifficulty = difficulty;
    }
    AssetLoader::Instance()->LoadAssetsSync(containers);
}

void ResourceController::LoadNextDifficulty() {
    // Counted before the load is started, so a second call made while the first is still loading
    // asks for the following difficulty.
    ++_lastLoadedDifficulty;
    if (!_islandsCollection) return;
    if (const auto* islands = _islandsCollection->Islands(_lastLoadedDifficulty))
        AssetLoader::Instance()->LoadAssetsAsync(Containers(*islands));
}

void ResourceController::OnSceneReadyCallback(SceneLoadingOperationInfo info) {
    if (info.Operation) info.Operation->allowSceneActivation = true;
}

} // namespace Game::Scripts
