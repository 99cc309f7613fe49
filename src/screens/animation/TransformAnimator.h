#pragma once
#include <vector>

#include "level/GameStateEnabledBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "runtime/animation/TransformAnimation.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Animation {

/// Plays a list of transform moves on _transform, each chaining to the next when _triggerNext is
/// set and the list starting over when _loop is set. A game item runs only while a run is played:
/// once start-up has finished it switches itself off and follows the game state.
class TransformAnimator : public Game::Scripts::GameStateEnabledBehaviour {
public:
    /// Tweens started and not yet finished.
    std::vector<Engine::Tween> ActiveTweens;

    const std::vector<TransformAnimation>& Moves() const { return _moves; }
    std::vector<TransformAnimation>& Moves() { return _moves; }
    int MoveIndex() const { return _moveIndex; }

    /// Animates the current move; the index advances at its end.
    void Move();
    /// Advances the index by one and animates that move; the index stays there at its end.
    void NextMove();
    /// Animates the move at index (within the moves); the index stays there at its end.
    void NextMove(int index);
    /// Kills the running tweens without completing them.
    void StopMovement();
    void StopMovement(bool disableAnimator);
    /// Editor command: animate this component's own transform.
    void SelectSelf() { _transform = transform(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("_transform", _transform);
        v("_gameItem", _gameItem);
        v("_playOnAwake", _playOnAwake);
        v("_loop", _loop);
        v("_triggerNext", _triggerNext);
        v("_moves", _moves);
    }

    Logging::TovLog Log{"TransformAnimator", Logging::DebugLevels::Error};

private:
    bool CanMove() const;
    void AnimateCurrentMove();
    void AddTween(Engine::Tween tween, const TransformAnimation& move, float delay);
    void OnMoveEnd();
    bool StartUpInitialized() const;

    Engine::Ref<Engine::Transform> _transform;
    bool _gameItem = true;
    bool _playOnAwake = false;
    bool _loop = false;
    bool _triggerNext = false;
    std::vector<TransformAnimation> _moves;
    int _moveIndex = 0;
    bool _listeningCompleteEvent = false;
    bool _incrementIndex = false;
};

} // namespace Tovane::Animation
