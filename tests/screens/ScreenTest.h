#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/session/GameStateEvents.h"
#include "level/GameController.h"
#include "level/LevelGenerationController.h"
#include "level/LevelTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"

namespace ScreenTests {

/// The level fixture with a game controller whose level generator the presentation follows.
class ScreenTest : public LevelTests::LevelTest {
protected:
    /// Assets are read from a fresh folder that holds copies of the game's asset folders named here.
    void UseGameAssets(std::initializer_list<const char*> folders) {
        UseWrittenAssets();
        for (const char* folder : folders) {
            const std::filesystem::path to = std::filesystem::path(Engine::Resources::root()) / folder;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(std::filesystem::path(TOV_ASSETS_DIR) / folder, to,
                                  std::filesystem::copy_options::recursive);
        }
    }

    /// A live copy of a prefab written for the test under prefabs/.
    Engine::GameObject* Spawn(const std::string& name, const std::string& prefab) {
        Write("prefabs/" + name + ".prefab", prefab);
        return Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/" + name));
    }

    /// A live game root: a game controller and, on a child, its level generator.
    Game::Scripts::LevelGenerationController* SpawnGame() {
        Engine::GameObject* game = Spawn("Game", R"({"objects": [{"name": "Game", "components": [
            {"type": "GameController", "fields": {"LevelGenerator": "Generator"}}],
            "children": [{"name": "Generator", "components": [{"type": "LevelGenerationController"}]}]}]})");
        return game->GetComponentInChildren<Game::Scripts::LevelGenerationController>();
    }

    /// What the session does on a state change.
    static void ChangeState(Game::Scripts::GameState to) {
        Game::Scripts::GameState from = Game::Scripts::GameStateEvents::Current;
        Game::Scripts::GameStateEvents::Current = to;
        Game::Scripts::GameStateEvents::GameStateChanged.Raise(from, to);
    }
};

} // namespace ScreenTests
