#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/HeadlessGame.h"
#include "core/data/PlayerData.h"
#include "level/LevelGenerationController.h"
#include "level/ObstacleBehaviour.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/window/Screen.h"
#include "player/PlayerBehaviour.h"
#include "runtime/pool/TovObjectPoolManager.h"
#include "support/EngineTest.h"

namespace RunTests {

/// The headless game scene on the manual clock, driven through the scripted finger.
class RunTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        game.Unload();
        EngineTest::TearDown();
    }

    /// Loads and initializes the game and runs frames until its first level is built.
    void StartUp() {
        ASSERT_TRUE(game.Load());
        Game::Scripts::ObstacleBehaviour::ObstacleDestroyed.Add(
            [this](Game::Scripts::ObstacleBehaviour* obstacle, Engine::Collider* by) {
                destroyed.push_back({obstacle, by ? by->gameObject()->layer() : -1});
            });
        Game::Scripts::SessionController::CrystalGained.Add([this](int amount) { paid.push_back(amount); });
        Game::Scripts::SessionController::GameStateChanged.Add(
            [this](Game::Scripts::GameState, Game::Scripts::GameState to) { states.push_back(to); });
        game.Game()->LevelGenerator()->LevelGenerated.Add(
            [this](const Game::Scripts::LevelGenerationParams& p) {
                ++levelsGenerated;
                level = p;
            });
        StepFrames(1);
        game.Initialize();
        ASSERT_TRUE(StepUntil([this] { return levelsGenerated == 1; }, 200));
    }

    /// Runs frames until the condition holds; false when it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            StepFrames(1);
            CountShots();
        }
        return condition();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            CountShots();
        }
    }

    /// A screen point from viewport units.
    static glm::vec2 At(float x, float y) {
        return {x * static_cast<float>(Engine::Screen::width()),
                y * static_cast<float>(Engine::Screen::height())};
    }
    Engine::ScriptedInput& finger() { return Engine::InputSystem::Instance()->script(); }
    /// Puts the finger down at this viewport point and drags it up a little (which closes the main menu).
    void PressAndSwipe(float x, float y) {
        finger().Press(Engine::ScriptTime::NextFrame(), At(x, y));
        finger().Move(Engine::ScriptTime::Frame(Engine::Time::frameCount + 2), At(x, y + 0.03f));
    }

    Game::Scripts::PlayerBehaviour* Player() const {
        return static_cast<Game::Scripts::PlayerBehaviour*>(game.Game()->Player());
    }
    Engine::GameObject* BulletTemplate() const { return Player()->Shooter()->BulletTemplate(); }
    Game::Scripts::SessionController& Session() const { return *game.Session(); }
    Game::Scripts::PlayerData& Data() const { return Game::Scripts::PlayerData::Instance(); }

    /// Notes the frames in which a bullet left the pool, with its velocity then and the muzzle's aim.
    void CountShots() {
        std::vector<Engine::GameObject*> now;
        Tovane::Pooling::TovObjectPoolManager::GetSpawned(BulletTemplate(), now);
        for (Engine::GameObject* bullet : now)
            if (std::find(_lastSpawned.begin(), _lastSpawned.end(), bullet) == _lastSpawned.end())
                shots.push_back({Engine::Time::frameCount,
                                 bullet->GetComponent<Engine::Rigidbody>()->velocity(), Muzzle()->forward(),
                                 Muzzle()->right()});
        _lastSpawned = now;
    }
    Engine::Transform* Muzzle() const { return Player()->transform()->Find("Shooter/Muzzle"); }

    struct Destroyed {
        Game::Scripts::ObstacleBehaviour* obstacle;
        int byLayer;
    };

    App::HeadlessGame game;
    std::vector<Destroyed> destroyed;
    std::vector<int> paid;
    std::vector<Game::Scripts::GameState> states;
    struct Shot {
        int frame;
        glm::vec3 velocity;
        glm::vec3 aim;
        glm::vec3 right;
    };
    std::vector<Shot> shots;
    int levelsGenerated = 0;
    Game::Scripts::LevelGenerationParams level;

private:
    std::vector<Engine::GameObject*> _lastSpawned;
};

} // namespace RunTests
