#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutoplayPlayer.h"
#include "app/HeadlessGame.h"
#include "backend/TovGm.h"
#include "backend/TovGmLiveTune.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "level/LevelGenerationController.h"
#include "level/ObstacleBehaviour.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/net/Reachability.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"
#include "player/PlayerBehaviour.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "runtime/pool/TovObjectPoolManager.h"
#include "services/ads/AdController.h"
#include "services/ads/TovAd.h"
#include "support/EngineTest.h"

namespace RunTests {

/// The headless game scene on the manual clock, driven through the scripted finger.
class RunTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        game.Unload();
        EngineTest::TearDown();
    }

    /// Loads and initializes the game and runs frames until its first level is built. Unless
    /// tutorials is set, the upgrade tutorial counts as completed and the remote ends the shooting
    /// tutorial before level 1, so a finger held still rolls the ball as on every later level.
    void StartUp() {
        ASSERT_TRUE(game.Load());
        if (startLevel > 1) Data().SetPlayerLevel(startLevel);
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
        if (tutorials) return;
        Game::Scripts::GameConfig::Instance().ShootingTutorialEndLevel.Value = 0;
        Data().SetTutorialCompleted(true);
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

    /// Online, with the start-up's ad wrapper over a simulated mediation whose one network always
    /// fills: a rewarded video loads in a second and plays for 5 (real time) before it counts as watched.
    void GoOnlineWithAds() {
        auto* tovAd = Engine::Scene::FindObjectOfType<Tovane::Ads::TovAd>();
        ASSERT_NE(tovAd, nullptr);
        Engine::SimulatedAdSettings settings;
        settings.networks = {{"SimNet", 1.0, 1.0, 150}};
        auto mediation = std::make_unique<Engine::SimulatedAdMediation>(settings);
        sdk = mediation.get();
        tovAd->SetMediation(std::move(mediation));
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Tovane::Services::InternetConnectionController::SetHasConnection(true);
        // Ads load only once live tune has measured the device; these runs do not wait for it.
        if (auto* liveTune = Tovane::GameMaster::TovGm::LiveTune()) liveTune->IsTuningCompleted = true;
        // Starts the new SDK and caches through it from scratch.
        Tovane::Ads::AdController::Instance()->InitializeAds();
    }
    static bool ContinueOffered() {
        return ActivePanel() == "ContinuePanel" &&
               Screen("ContinuePanel/Ring/ContinueButton")->GetComponent<Engine::Button>()->interactable;
    }

    /// The content type of the panel on screen.
    static std::string ActivePanel() { return App::AutoplayPlayer::ActivePanel(); }
    static Engine::GameObject* Screen(const std::string& path) {
        Engine::Transform* found = Tovane::Navigation::Nav::Panel()->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    /// Taps the centre of the screen element at this path (below the panels) through the pointer
    /// dispatch: down in the next frame, up in the one after.
    void Click(const std::string& path) {
        Engine::GameObject* element = Screen(path);
        ASSERT_NE(element, nullptr) << path;
        finger().Tap(Engine::ScriptTime::NextFrame(),
                     element->GetComponent<Engine::RectTransform>()->screenRect().center());
        Step(2);
    }
    /// Waits until the level shows behind the main menu, then taps play.
    void TapToPlay() {
        ASSERT_TRUE(StepUntil(
            [] {
                return ActivePanel() == "MainMenuPanel" &&
                       Screen("MainMenuPanel/ShootHint")->activeInHierarchy();
            },
            400));
        Click("MainMenuPanel/PlayButton");
        ASSERT_TRUE(StepUntil(
            [this] { return Session().CurrentGameState() == Game::Scripts::GameState::Playing; }, 5));
    }
    /// Taps the continue once a video can be watched (online with ads) and waits out the video.
    void TakeContinue() {
        ASSERT_TRUE(StepUntil([] { return ContinueOffered(); }, 100));
        Click("ContinuePanel/Ring/ContinueButton");
        ASSERT_TRUE(StepUntil([] { return ActivePanel() != "ContinuePanel"; }, 400)) << "a 5 s video";
    }
    /// Online, the game-over panel asks for an interstitial, which plays over it (5 s) a step later.
    void WaitOutInterstitial() {
        Step(2);
        ASSERT_TRUE(StepUntil([this] { return !sdk || !sdk->IsShowingAd(); }, 300));
    }
    /// Collects on the game-over panel and waits for the main menu.
    void Collect() {
        ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 10));
        WaitOutInterstitial();
        Click("GameOverPanel/CollectButton");
        ASSERT_TRUE(StepUntil([] { return ActivePanel() == "MainMenuPanel"; }, 10));
    }

    /// A screen point from viewport units.
    static glm::vec2 At(float x, float y) {
        return {x * static_cast<float>(Engine::Screen::width()),
                y * static_cast<float>(Engine::Screen::height())};
    }
    Engine::ScriptedInput& finger() { return Engine::InputSystem::Instance()->script(); }
    /// Starts a run from the main menu, then puts the finger down at this viewport point and holds it.
    void PlayAndPress(float x, float y) {
        TapToPlay();
        finger().Press(Engine::ScriptTime::NextFrame(), At(x, y));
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
    bool tutorials = false;
    /// The player level stored before the game initializes.
    int startLevel = 1;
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
    /// The ad SDK of GoOnlineWithAds.
    Engine::SimulatedAdMediation* sdk = nullptr;
    Game::Scripts::LevelGenerationParams level;

private:
    std::vector<Engine::GameObject*> _lastSpawned;
};

} // namespace RunTests
