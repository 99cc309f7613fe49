#include "app/HeadlessGame.h"

#include <vector>

#include "core/data/TovGmPlayerStats.h"
#include "level/AssetLoader.h"
#include "level/LevelGenerationController.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"

namespace App {

bool HeadlessGame::Load() {
    Tovane::GameMaster::TovGmPlayerStats stats;
    if (!Engine::SceneManager::LoadScene("Game")) return false;
    _game = Game::Scripts::GameController::Instance();
    if (!_game || !_game->LevelGenerator()) return false;
    std::vector<Game::Scripts::IAssetContainer*> islands;
    for (const auto& info : _game->LevelGenerator()->ObstacleIslandMetaList)
        if (info) islands.push_back(info.get());
    Game::Scripts::AssetLoader::Instance()->LoadAssetsSync(islands);
    _startUp = Engine::GameObject::Create("StartUp")->AddComponent<Tovane::Services::GameBaseController>();
    return true;
}

void HeadlessGame::Initialize() {
    if (_startUp) _startUp->SetIsInitialized(true);
}

void HeadlessGame::Unload() {}

} // namespace App
