/*
 * Turns a list of relative steps into one endlessly looping tween sequence on the object's own
 * transform. An enable after the first run builds the sequence anew from where the object then
 * stands, and a disable kills it. The class-wide destroyed event is listened to between enable and
 * disable; the destruction of this object's own obstacle switches the component off.
 */
#include "level/IrregularMovingObjectBehaviour.h"

#include "core/stats/RangedStats.h"
#include "level/VectorText.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Game::Scripts::IrregularMovingObjectBehaviour);

namespace Game::Scripts {

void IrregularMovingObjectBehaviour::OnEnable() {
    ObstacleBehaviour::ObstacleDestroyed.Add(this, &IrregularMovingObjectBehaviour::OnObstacleDestroyed);
    if (!_initialized) return;
    using Tovane::Plugins::TovStats::Models::FloatText;
    _sequence = Engine::Tweens::CreateSequence();
    glm::vec3 q = transform()->position();
    for (const MovementStep& step : _steps) {
        // q is the running absolute target: from the origin, steps (2,0,0) and (0,3,0) give
        // targets (2,0,0) and (2,3,0).
        q += step.MovementVector;
        Log.Debug("Adding step vector " + VectorText(step.MovementVector) + " with " +
                      FloatText(step.MovementDuration) + " duration and " + FloatText(step.WaitBeforeStep) +
                      " initial delay, Expected transform position " + VectorText(q),
                  "IrregularMovingObjectBehaviour");
        Engine::Tween move = Engine::Tweens::Move(transform(), q, step.MovementDuration);
        if (step.WaitBeforeStep > 0) move.SetDelay(step.WaitBeforeStep);
        _sequence.Append(move);
    }
    // Restart begins each pass at the path's start, so steps that do not add up to zero make the
    // object jump back.
    _sequence.SetLoops(-1, Engine::LoopType::Restart);
    _sequence.Play();
}

void IrregularMovingObjectBehaviour::OnDisable() {
    _sequence.Kill();
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &IrregularMovingObjectBehaviour::OnObstacleDestroyed);
}

void IrregularMovingObjectBehaviour::OnDestroy() {
    GameStateEnabledBehaviour::OnDestroy();
    _sequence.Kill(true);
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &IrregularMovingObjectBehaviour::OnObstacleDestroyed);
}

void IrregularMovingObjectBehaviour::OnObstacleDestroyed(ObstacleBehaviour* obstacle, Engine::Collider*) {
    // The event reports every obstacle, so those on other objects are filtered out.
    if (obstacle && obstacle->gameObject() == gameObject()) SetEnabled(false);
}

} // namespace Game::Scripts
