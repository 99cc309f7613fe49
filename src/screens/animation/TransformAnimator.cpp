/*
 * Moves, rotates and scales a transform through a list of moves, each made of up to three tweens.
 * Move and NextMove choose the index and whether it advances, and AnimateCurrentMove works out the
 * end values and hands the tweens to AddTween. The first tween of a move calls OnMoveEnd when it
 * completes, which raises the end event, updates the index and may start the next move. An
 * animator marked as a game item waits for the start-up controller and the Playing state before it
 * plays by itself.
 */
#include "screens/animation/TransformAnimator.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"
#include "runtime/coroutines/CoroutineController.h"
#include "services/GameBaseController.h"

TOV_ENUM(Tovane::Animation::PropertyChangeType,
         {"Additional", Tovane::Animation::PropertyChangeType::Additional},
         {"To", Tovane::Animation::PropertyChangeType::To});
TOV_COMPONENT(Tovane::Animation::TransformAnimator);
TOV_METHOD(Tovane::Animation::TransformAnimator, SelectSelf);
static const Engine::Reflection::MethodRegistration transformAnimatorMove{
    "Move", static_cast<void (Tovane::Animation::TransformAnimator::*)()>(
                &Tovane::Animation::TransformAnimator::Move)};
// NextMove also has an overload that takes an index, so the cast is needed to pick the one without
// arguments.
static const Engine::Reflection::MethodRegistration transformAnimatorNextMove{
    "NextMove", static_cast<void (Tovane::Animation::TransformAnimator::*)()>(
                    &Tovane::Animation::TransformAnimator::NextMove)};

namespace Tovane::Animation {
namespace {

using Game::Scripts::GameState;
using Game::Scripts::GameStateEvents;

glm::vec3 RandomVector(glm::vec3 min, glm::vec3 max) {
    return {Engine::Random::Range(min.x, max.x), Engine::Random::Range(min.y, max.y),
            Engine::Random::Range(min.z, max.z)};
}

Services::GameBaseController* StartUpController() {
    return Engine::Scene::FindObjectOfType<Services::GameBaseController>(true);
}

} // namespace

// An ordinary animator is enabled at once. A game item waits for the controller's initialization,
// then either listens for the game state or, if play is already under way, is switched off and
// enabled again after a fixed update. The callbacks hold a Ref because the animator may be
// destroyed before they run.
void TransformAnimator::Start() {
    if (!_gameItem) {
        SetEnabled(true);
        return;
    }
    Services::GameBaseController* startUp = StartUpController();
    if (!startUp) {
        Log.Error("No start-up controller in the loaded scenes: the game item waits.", "Start");
        return;
    }
    Engine::Ref<TransformAnimator> self = this;
    startUp->DoAfterInitialized([self] {
        if (!self) return;
        self->SetEnabled(false);
        if (GameStateEvents::Current != GameState::Playing) {
            self->BeginListeningToGameState();
            return;
        }
        Coroutines::CoroutineController::DoAfterFixedUpdate([self] {
            if (self) self->SetEnabled(true);
        });
    });
}

void TransformAnimator::OnEnable() {
    _moveIndex = 0;
    if (!_playOnAwake) return;
    // A game item can be enabled before the game is ready, so it starts here only when the
    // controller is initialized and the state is Playing.
    if (!_gameItem || (StartUpInitialized() && GameStateEvents::Current == GameState::Playing)) Move();
}

void TransformAnimator::OnDisable() {
    StopMovement();
}

bool TransformAnimator::StartUpInitialized() const {
    Services::GameBaseController* startUp = StartUpController();
    return startUp && startUp->IsInitialized();
}

// Requires both this component to be enabled and the moved object, which may be a different one,
// to be active in the hierarchy.
bool TransformAnimator::CanMove() const {
    return enabled() && _transform && _transform->gameObject()->activeInHierarchy();
}

void TransformAnimator::Move() {
    if (!CanMove()) return;
    _incrementIndex = true;
    AnimateCurrentMove();
}

void TransformAnimator::NextMove() {
    // The index does not wrap: with three moves, a call at index 2 asks for 3, which
    // AnimateCurrentMove logs and refuses.
    NextMove(_moveIndex + 1);
}

void TransformAnimator::NextMove(int index) {
    if (!CanMove()) return;
    _incrementIndex = false;
    _moveIndex = index;
    AnimateCurrentMove();
}

void TransformAnimator::AnimateCurrentMove() {
    if (_moveIndex < 0 || _moveIndex >= static_cast<int>(_moves.size())) {
        Log.Error("Move " + std::to_string(_moveIndex) + " is outside the " + std::to_string(_moves.size()) +
                      " moves.",
                  "Move");
        return;
    }
    const TransformAnimation& move = _moves[static_cast<std::size_t>(_moveIndex)];
    // Reset before any tween is added, so that the first one of this move becomes the one that
    // ends it.
    _listeningCompleteEvent = false;
    move.OnTransitionBegin.Invoke();
    // Delay and duration are drawn once per move and shared by its tweens, so position, rotation
    // and scale start and finish together even when random.
    const float delay =
        move.UseRandomDelay ? Engine::Random::Range(move.minDelay, move.maxDelay) : move.delay;
    const float duration = move.UseRandomDuration ? Engine::Random::Range(move.minDuration, move.maxDuration)
                                                  : move.TransitionDuration;
    Engine::Transform* target = _transform.get();
    if (move.ChangePosition) {
        // A random position takes precedence over a target transform, and the fixed TargetPosition
        // is used when neither applies. The target transform yields a world-space difference: a
        // target at x 10 and an object at x 4 give 6, which Additional adds to the current 4 to
        // reach 10.
        glm::vec3 offset = move.UseRandomPosition ? RandomVector(move.MinPosition, move.MaxPosition)
                           : move.UseTargetTransform && move.TargetTransform
                               ? move.TargetTransform->position() - target->position()
                               : move.TargetPosition;
        glm::vec3 current = move.UseLocalPosition ? target->localPosition() : target->position();
        glm::vec3 end = move.PositionChangeType == PropertyChangeType::Additional ? offset + current : offset;
        AddTween(move.UseLocalPosition ? Engine::Tweens::MoveLocal(target, end, duration)
                                       : Engine::Tweens::Move(target, end, duration),
                 move, delay);
    }
    if (move.ChangeRotation) {
        glm::vec3 euler =
            move.UseRandomRotation ? RandomVector(move.MinRotation, move.MaxRotation) : move.TargetRotation;
        AddTween(move.UseLocalRotation ? Engine::Tweens::RotateLocal(target, euler, duration, move.RotateMode)
                                       : Engine::Tweens::Rotate(target, euler, duration, move.RotateMode),
                 move, delay);
    }
    if (move.ChangeScale) {
        glm::vec3 scale = move.UseRandomScale ? RandomVector(move.MinScale, move.MaxScale) : move.TargetScale;
        glm::vec3 end =
            move.ScaleChangeType == PropertyChangeType::Additional ? scale + target->localScale() : scale;
        AddTween(Engine::Tweens::Scale(target, end, duration), move, delay);
    }
}

void TransformAnimator::AddTween(Engine::Tween tween, const TransformAnimation& move, float delay) {
    tween.SetEase(move.ease).SetDelay(delay);
    ActiveTweens.push_back(tween);
    Engine::Ref<TransformAnimator> self = this;
    // Tweens are added in the order position, rotation, scale, so a move that changes only
    // rotation and scale is ended by its rotation tween.
    const bool endsMove = !_listeningCompleteEvent;
    _listeningCompleteEvent = true;
    tween.OnComplete([self, tween, endsMove] {
        if (!self) return;
        std::erase(self->ActiveTweens, tween);
        if (endsMove) self->OnMoveEnd();
    });
}

void TransformAnimator::OnMoveEnd() {
    // NextMove stores its index before the range check, so a tween still running from an earlier
    // move can complete while the index is outside the list.
    if (_moveIndex < 0 || _moveIndex >= static_cast<int>(_moves.size())) return;
    _moves[static_cast<std::size_t>(_moveIndex)].OnTransitionEnd.Invoke();
    const bool last = _moveIndex == static_cast<int>(_moves.size()) - 1;
    // With _incrementIndex set, three moves run 0, 1, 2. After index 2 the sequence goes back to 0
    // only when looping, and it continues without a new call only when _triggerNext is set.
    if (!last) {
        if (_incrementIndex) ++_moveIndex;
        if (_triggerNext) Move();
        return;
    }
    if (!_loop) return;
    _moveIndex = 0;
    if (_triggerNext) Move();
}

void TransformAnimator::StopMovement() {
    // ActiveTweens is emptied before the kills, so the loop runs over a separate list that
    // completion callbacks do not change.
    auto tweens = std::move(ActiveTweens);
    ActiveTweens.clear();
    for (const Engine::Tween& tween : tweens)
        tween.Kill(false);
}

void TransformAnimator::StopMovement(bool disableAnimator) {
    StopMovement();
    SetEnabled(disableAnimator);
}

} // namespace Tovane::Animation
