#pragma once
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/session/GameStateEvents.h"
#include "level/GameController.h"
#include "level/LevelGenerationController.h"
#include "level/LevelTest.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace ScreenTests {

/// The level fixture with the game root whose level generator the presentation follows.
class ScreenTest : public LevelTests::LevelTest {
protected:
    /// Sounds go to SDL's silent dummy driver.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        LevelTest::SetUp();
    }
    void TearDown() override {
        LevelTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
    }

    /// Assets are read from a fresh folder that holds copies of the game's asset folders named here.
    void UseGameAssets(std::initializer_list<const char*> folders) {
        UseWrittenAssets();
        for (const char* folder : folders) {
            const std::filesystem::path to = std::filesystem::path(Engine::Resources::root()) / folder;
            if (std::filesystem::exists(to)) continue;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(std::filesystem::path(TOV_ASSETS_DIR) / folder, to,
                                  std::filesystem::copy_options::recursive);
        }
    }

    /// The content type of the panel on screen, "none" without one.
    static std::string ActivePanel() {
        auto* panels = Tovane::Navigation::Nav::Panel();
        return panels && panels->ActiveView ? panels->ActiveView->ContentType : "none";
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

    /// The game's canvas (screens/GameCanvas) over a fresh game root, with every asset folder it uses.
    Engine::GameObject* SpawnGameCanvas() {
        UseGameAssets({"screens", "upgrades", "sprites", "themes", "materials/game", "sounds"});
        generator = SpawnGame();
        return Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("screens/GameCanvas"));
    }

    /// The game's canvas spawned into canvas and one frame run; then, when given, this panel opened
    /// without a transition and another frame run.
    void OpenGameCanvas(const char* panel = nullptr) {
        canvas = SpawnGameCanvas();
        ASSERT_NE(canvas, nullptr);
        StepFrames(1);
        if (!panel) return;
        Tovane::Navigation::Nav::Panel()->Open(panel, Tovane::Navigation::PanelTransitionType::None);
        StepFrames(1);
    }
    Engine::GameObject* canvas = nullptr;

    /// Taps the centre of the UI element through the input system: the finger goes down in the next
    /// frame and up in the one after; both frames run.
    void Tap(Engine::GameObject* root, const std::string& path) {
        Engine::Transform* element = root->transform()->Find(path);
        ASSERT_NE(element, nullptr) << path;
        glm::vec2 centre =
            element->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center();
        Engine::InputSystem::Instance()->script().Tap(Engine::ScriptTime::NextFrame(), centre);
        StepFrames(2);
    }

    /// What the session does on a state change.
    static void ChangeState(Game::Scripts::GameState to) {
        Game::Scripts::GameState from = Game::Scripts::GameStateEvents::Current;
        Game::Scripts::GameStateEvents::Current = to;
        Game::Scripts::GameStateEvents::GameStateChanged.Raise(from, to);
    }

    Game::Scripts::LevelGenerationController* generator = nullptr;
};

} // namespace ScreenTests
