/*
 * Halts and releases the ball by tweening PlayerMovementSpeed in PlayerData and switching the
 * player component. The set-up step calls Initialize, which subscribes to the game state and to
 * input; a run that starts shows the hint with the player disabled, a drag speeds the ball up, and
 * a lift slows it down and brings the hint back. Lifts are followed only until the tutorial levels
 * are passed, while drags are also needed for the entry hint. The handlers share one speed tween,
 * so a new speed change replaces the running one.
 */
#include "player/tutorials/ShootingTutorialController.h"

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "level/GameController.h"
#include "level/GameSetUpSteps.h"
#include "level/LevelGenerationController.h"
#include "level/ObstacleIslandBehaviour.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"
#include "player/InputController.h"

TOV_COMPONENT(Game::Scripts::ShootingTutorialController);

namespace Game::Scripts {
namespace {

constexpr int kLastStretchIslands = 2;

} // namespace

bool ShootingTutorialController::TutorialComplete() {
    // The end level itself still belongs to the tutorial: with an end level of 3, level 3 is
    // taught and level 4 is complete.
    return PlayerData::Instance().PlayerLevel() > GameConfig::Instance().ShootingTutorialEndLevel;
}

void ShootingTutorialController::Awake() {
    Engine::Ref<ShootingTutorialController> self(this);
    // The installed steps can outlive this component, so they hold a reference they test instead
    // of a bare pointer.
    GameSetUpSteps::Install(SetUpSlot::ShootingTutorial, {[self] {
                                                              if (self) self->Initialize();
                                                          },
                                                          [self] {
                                                              if (self) self->Dispose();
                                                          }});
}

void ShootingTutorialController::OnDestroy() {
    Dispose();
}

void ShootingTutorialController::Initialize() {
    const bool entryHint = GameConfig::Instance().EntryHintEnabled;
    // With the tutorial passed and no entry hint there is nothing to follow, so no subscription is
    // made.
    if (!entryHint && TutorialComplete()) return;
    GameStateEvents::GameStateChanged.Add(this, &ShootingTutorialController::OnGameStateChanged);
    WithInitializedInput([this](InputController& input) {
        input.Drag().AddListener(this, &ShootingTutorialController::OnDrag);
    });
    if (!TutorialComplete()) RegisterShooterTutorialListeners();
}

// Runs from the set-up's dispose step, from OnDestroy and from OnGameStateChanged, and so also
// when Initialize subscribed to nothing. Killing the tween keeps it from writing the speed
// afterwards.
void ShootingTutorialController::Dispose() {
    GameStateEvents::GameStateChanged.Remove(this, &ShootingTutorialController::OnGameStateChanged);
    WithInitializedInput([this](InputController& input) {
        input.Drag().RemoveListener(this, &ShootingTutorialController::OnDrag);
    });
    UnregisterShooterTutorialListeners();
    _speedTween.Kill();
}

void ShootingTutorialController::RegisterShooterTutorialListeners() {
    ObstacleIslandBehaviour::IslandVolumeEnter.Add(this,
                                                   &ShootingTutorialController::OnObstacleIslandVolumeEnter);
    WithInitializedInput([this](InputController& input) {
        input.PointerUp().AddListener(this, &ShootingTutorialController::OnPointerUp);
    });
}

void ShootingTutorialController::UnregisterShooterTutorialListeners() {
    ObstacleIslandBehaviour::IslandVolumeEnter.Remove(
        this, &ShootingTutorialController::OnObstacleIslandVolumeEnter);
    WithInitializedInput([this](InputController& input) {
        input.PointerUp().RemoveListener(this, &ShootingTutorialController::OnPointerUp);
    });
}

void ShootingTutorialController::WithInitializedInput(std::function<void(InputController&)> action) {
    InputController* found = Engine::Scene::FindObjectOfType<InputController>(true);
    if (!found) return;
    Engine::Ref<InputController> input(found);
    Engine::Ref<ShootingTutorialController> self(this);
    // The action holds a bare pointer to this controller and may run much later, so both
    // references are tested before it is called.
    found->Initialized().Await([input, self, action = std::move(action)] {
        if (input && self) action(*input.get());
    });
}

void ShootingTutorialController::OnGameStateChanged(GameState, GameState to) {
    if (to != GameState::Playing) return;
    if (TutorialComplete()) {
        // The predicate is passed as a function, so the level is read when it is called and not
        // fixed here.
        _tutorialComplete.Raise([] { return TutorialComplete(); });
        if (!GameConfig::Instance().EntryHintEnabled) {
            Dispose();
            // A slow-down that ended after the last tutorial run would leave the ball standing under
            // the hint for good.
            ShowHint(false);
            // Comes after Dispose, which has killed the tween; a running one would overwrite this
            // speed.
            PlayerData::Instance().SetPlayerMovementSpeed(GameConfig::Instance().DefaultMovementSpeed);
            return;
        }
        // The level may have passed the end level since Initialize, so lifts stop halting the ball
        // while drags still dismiss the entry hint.
        UnregisterShooterTutorialListeners();
    }
    SetPlayerEnabled(false);
    // The previous run may have ended on its last stretch with the block still set.
    TutorialBlocked = false;
    ShowHint(true);
}

void ShootingTutorialController::OnPointerUp() {
    // The block spares only a moving ball. If the hint is up, the gestures still count; otherwise
    // a ball halted just as the block was set could not be started again.
    if (TutorialBlocked && !HintShown()) return;
    IsAnimating = true;
    // The player stays enabled until the tween completes, because its physics step is what applies
    // the falling speed to the body.
    ChangeSpeed(0.0f, Engine::Ease::OutSine, [this] {
        IsAnimating = false;
        ShowHint(true);
        SetPlayerEnabled(false);
    });
}

void ShootingTutorialController::OnDrag(glm::vec3) {
    if (TutorialBlocked && !HintShown()) return;
    IsAnimating = true;
    ShowHint(false);
    // Drags arrive every frame while the finger is away from where it went down: restarting the
    // speed-up each time would keep it at its first, flattest step and the ball would crawl.
    const float target = GameConfig::Instance().DefaultMovementSpeed;
    // With a default speed of 10, a drag at speed 4 lets a running speed-up go on, but replaces a
    // slow-down, whose target is 0. At 10 no tween is started.
    const bool speedingUp = _speedTween.IsActive() && _speedTarget == target;
    if (!speedingUp && PlayerData::Instance().PlayerMovementSpeed() != target)
        ChangeSpeed(target, Engine::Ease::InSine, nullptr);
    IsAnimating = false;
    ShowHint(false);
    // The input surface can report drags outside a run; those must not set the ball moving.
    SetPlayerEnabled(GameStateEvents::Current == GameState::Playing);
}

void ShootingTutorialController::OnObstacleIslandVolumeEnter(ObstacleIslandBehaviour*, Engine::Collider*) {
    GameController* game = GameController::Instance();
    LevelGenerationController* generator = game ? game->LevelGenerator() : nullptr;
    // Counts strictly below 2: with two islands remaining a lift still halts the ball, with one or
    // none it no longer does. The block holds until the next run starts.
    if (generator && generator->RemainingIslandCount() < kLastStretchIslands) TutorialBlocked = true;
}

void ShootingTutorialController::ChangeSpeed(float to, Engine::Ease ease, std::function<void()> onComplete) {
    // A slow-down finishing after a new drag would halt a ball whose finger is down again.
    _speedTween.Kill();
    _speedTarget = to;
    _speedTween =
        Engine::Tweens::Value([] { return PlayerData::Instance().PlayerMovementSpeed(); },
                              [](float speed) { PlayerData::Instance().SetPlayerMovementSpeed(speed); }, to,
                              SpeedChangeDuration)
            .SetEase(ease)
            .SetTarget(this);
    // Attached to the new tween, so a completion action belongs to its own speed change and not to
    // the one killed above.
    if (onComplete) _speedTween.OnComplete(std::move(onComplete));
}

void ShootingTutorialController::SetPlayerEnabled(bool enabled) const {
    GameController* game = GameController::Instance();
    if (PlayerBehaviourBase* player = game ? game->Player() : nullptr) player->SetEnabled(enabled);
}

void ShootingTutorialController::ShowHint(bool shown) const {
    if (_hint) _hint->SetActive(shown);
}

bool ShootingTutorialController::HintShown() const {
    return _hint && _hint->activeSelf();
}

} // namespace Game::Scripts
