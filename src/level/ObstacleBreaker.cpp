/*
 * Passes the request on to the obstacle's BreakFunction with a zero vector; without an obstacle
 * nothing happens.
 */
#include "level/ObstacleBreaker.h"

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::ObstacleBreaker);
TOV_METHOD(Game::Scripts::ObstacleBreaker, BreakObstacle);

namespace Game::Scripts {

void ObstacleBreaker::BreakObstacle() {
    if (_breakableObstacle) _breakableObstacle->BreakFunction(glm::vec3(0.0f));
}

} // namespace Game::Scripts
