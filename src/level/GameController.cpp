/*
 * Sets the game up once the application reports itself initialized and takes it down on
 * destruction. Awake only subscribes; the handler then runs the tutorials, the remote curve, the
 * controllers with the steps placed between them, the sound state and the banner, in that order.
 * The _setUp flag guards both ends: a repeated report is ignored, and disposal does nothing when
 * set-up never began.
 */
#include "level/GameController.h"

#include <cstdint>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/session/ApplicationEvents.h"
#include "level/GameSetUpSteps.h"
#include "level/LevelGenerationController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/reflection/Reflect.h"
#include "runtime/utilities/AnimationCurveSerialization.h"

TOV_COMPONENT(Game::Scripts::GameController);

namespace Game::Scripts {
namespace {

using Tovane::Session::ApplicationEvents;

Engine::Ref<GameController>& Cached() {
    static Engine::Ref<GameController> cached;
    return cached;
}

// Drops the reference between engines, so a later one does not start with a component of the one
// before.
const Engine::ResetAfterEachEngine resetCache([] { Cached() = nullptr; });

} // namespace

GameController* GameController::Instance() {
    if (!Cached()) Cached() = Engine::Scene::FindObjectOfType<GameController>(true);
    return Cached().get();
}

LevelGenerationController* GameController::LevelGenerator() const {
    return _levelGenerator.get();
}

int GameController::LevelSeedValue() {
    GameConfig& config = GameConfig::Instance();
    // Unsigned arithmetic wraps, where signed overflow would be undefined. With coefficient 3,
    // seed number 10 and level 5 the result is 3 × 15 = 45.
    auto sum = static_cast<std::uint32_t>(config.SeedNumber.Value) +
               static_cast<std::uint32_t>(PlayerData::Instance().PlayerLevel());
    return static_cast<int>(static_cast<std::uint32_t>(config.SeedModifierCoef.Value) * sum);
}

Game::Scripts::RandomSeed& GameController::Reseeded(Game::Scripts::RandomSeed& seed) {
    int value = LevelSeedValue();
    // Seeding only on a change lets successive reads continue one random sequence; seeding at
    // every read would restart it.
    if (value != seed.SeedNumber()) seed.Seed(value);
    return seed;
}

void GameController::Awake() {
    Engine::Input::multiTouchEnabled = false;
    ApplicationEvents::Initialized.Add(this, &GameController::OnApplicationInitialized);
}

void GameController::OnDestroy() {
    ApplicationEvents::Initialized.Remove(this, &GameController::OnApplicationInitialized);
    DisposeControllers();
}

void GameController::OnApplicationInitialized(bool initialized) {
    // A false report leaves the subscription in place, so a later true one can still start the
    // set-up.
    if (!initialized || _setUp) return;
    _setUp = true;
    ApplicationEvents::Initialized.Remove(this, &GameController::OnApplicationInitialized);
    GameSetUpSteps::Initialize(SetUpSlot::Tutorials);
    InitializeCurves();
    InitializeControllers();
    Engine::AudioListener::SetPause(!GameConfig::Instance().IsSoundEnabled);
    GameSetUpSteps::Initialize(SetUpSlot::Banner);
}

void GameController::InitializeCurves() {
    GameDifficulty* difficulty = _sceneInfo.DifficultyInfo();
    const std::string text = GameConfig::Instance().HitPointCurve.Value;
    auto curve = TovGenerics::Utilities::AnimationCurveSerialization::ToAnimationCurve(text);
    // Text that does not parse, or a scene without difficulty data, leaves the existing curve in
    // use.
    if (curve && difficulty) difficulty->BaseLevelIslandHitPointsCurve = *curve;
}

void GameController::InitializeControllers() {
    GameSetUpSteps::Initialize(SetUpSlot::ShootingTutorial);
    // Held in the member before Initialize runs, so code called from there already gets it from
    // SessionController().
    _sessionController = std::make_unique<Game::Scripts::SessionController>();
    _sessionController->Initialize(_player.get(), &_sceneInfo, _levelGenerator.get());
    if (_levelGenerator) _levelGenerator->Initialize();
    GameSetUpSteps::Initialize(SetUpSlot::Theme);
    _sceneController = std::make_unique<Game::Scripts::SceneController>();
    _sceneController->Initialize(_levelGenerator.get(), &_sceneInfo);
    GameSetUpSteps::Initialize(SetUpSlot::Ui);
}

void GameController::DisposeControllers() {
    if (!_setUp) return;
    GameSetUpSteps::Dispose(SetUpSlot::Ui);
    // Both controllers are disposed before either is destroyed, so each Dispose can still reach
    // the other through this component.
    if (_sceneController) _sceneController->Dispose();
    if (_sessionController) _sessionController->Dispose();
    _sceneController.reset();
    _sessionController.reset();
    GameSetUpSteps::Dispose(SetUpSlot::ShootingTutorial);
}

} // namespace Game::Scripts
