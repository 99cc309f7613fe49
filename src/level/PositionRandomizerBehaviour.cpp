/*
 * Moves a target to a point between two clamps, picked by one draw from the game's random source.
 * The axes to replace are derived from the clamps at the first enable and then kept. Each enable
 * that finds a target and a game takes one number, so the order of enabling decides which object
 * gets which.
 */
#include "level/PositionRandomizerBehaviour.h"

#include <cmath>

#include "level/GameController.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::PositionRandomizerBehaviour);

namespace Game::Scripts {
namespace {

// An axis counts as used when either clamp lies more than 0.01 from zero.
bool Clamped(float min, float max) {
    return std::abs(min) > 0.01f || std::abs(max) > 0.01f;
}

} // namespace

void PositionRandomizerBehaviour::ComputeAxis() {
    _randomPlacementAxis = glm::vec3(0.0f);
    if (Clamped(_minClamp.x, _maxClamp.x)) _randomPlacementAxis += glm::vec3(1, 0, 0);
    if (Clamped(_minClamp.y, _maxClamp.y)) _randomPlacementAxis += glm::vec3(0, 1, 0);
    // The z clamps mark the up axis, as authored data expects.
    if (Clamped(_minClamp.z, _maxClamp.z)) _randomPlacementAxis += glm::vec3(0, 1, 0);
    _axisComputed = true;
}

void PositionRandomizerBehaviour::OnEnable() {
    if (!_axisComputed) ComputeAxis();
    GameController* game = GameController::Instance();
    if (!_target || !game) return;
    const float r = static_cast<float>(game->RandomSeed().NextDouble());
    const glm::vec3 p = _workOnLocalPosition ? _target->localPosition() : _target->position();
    const float length = glm::length(_randomPlacementAxis);
    // With no axis in use the length is 0, and dividing by it would give NaN.
    const glm::vec3 n = length > 0 ? _randomPlacementAxis / length : glm::vec3(0.0f);
    // With only x in use n is (1, 0, 0): the old x is dropped, y and z stay. Clamps of -2 and 2
    // with r = 0.75 then give x = 1.
    const glm::vec3 placed = p * (glm::vec3(1.0f) - n) + _minClamp + r * (_maxClamp - _minClamp);
    if (_workOnLocalPosition)
        _target->SetLocalPosition(placed);
    else
        _target->SetPosition(placed);
}

} // namespace Game::Scripts
