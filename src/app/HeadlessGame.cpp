/*
 * Assembles the game in a fixed order: the start-up object is instantiated, the game scene is
 * loaded, and the obstacle islands of that scene's level generator go to the asset loader. Each
 * step relies on the one before it, so the first that yields nothing ends the load with false.
 */
#include "app/HeadlessGame.h"

#include <vector>

#include "level/AssetLoader.h"
#include "level/LevelGenerationController.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"

namespace App {

bool HeadlessGame::Load() {
    // First, so that the backend client and its modules wait on the application before the game does.
    auto* prefab = Engine::Resources::Load<Engine::GameObject>(StartUpPrefab);
    if (!prefab) return false;
    _startUp = Engine::Instantiate(prefab)->GetComponent<Tovane::Services::StartUpController>();
    if (!_startUp || !Engine::SceneManager::LoadScene("Game")) return false;
    _game = Game::Scripts::GameController::Instance();
    if (!_game || !_game->LevelGenerator()) return false;
    std::vector<Game::Scripts::IAssetContainer*> islands;
    // Null entries in the list are left out, so the loader is handed real containers.
    for (const auto& info : _game->LevelGenerator()->ObstacleIslandMetaList)
        if (info) islands.push_back(info.get());
    Game::Scripts::AssetLoader::Instance()->LoadAssetsSync(islands);
    return true;
}

void HeadlessGame::Initialize() {}

void HeadlessGame::Unload() {}

} // namespace App
