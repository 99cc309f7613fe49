/*
 * Predicts where a bullet fired at a screen point will fly, and searches for the screen point that
 * hits a target. A screen point becomes an aim point in the world, then a launch velocity from the
 * muzzle, then a flight time and a crossing point at a plane of constant z. Solve runs that chain
 * repeatedly and corrects the screen point by the miss it sees.
 */
#include "app/AimModel.h"

#include <algorithm>
#include <cmath>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "platform/physics/Physics.h"

namespace App {
namespace {

using Game::Scripts::GameConfig;
using Game::Scripts::PlayerData;

constexpr int kIterations = 8;
constexpr float kStepPixels = 4.0f;

glm::vec3 BulletGravity() {
    return Engine::Physics::gravity() * GameConfig::BulletGravityScale;
}

} // namespace

// Lift, surface distance, gravity and arc are read once here, so a model kept across a change of
// these goes on with the old values.
AimModel::AimModel(const Engine::Camera& camera, glm::vec3 muzzle)
    : _camera(camera), _muzzle(muzzle), _screenHeight(static_cast<float>(camera.pixelHeight())),
      _lift(static_cast<float>(GameConfig::Instance().BulletOffsetY)),
      _surfaceDistance(static_cast<float>(PlayerData::Instance().InputSurfaceDistance())),
      _gravityY(Engine::Physics::gravity().y), _bulletGravity(BulletGravity()) {
    const float arc = glm::radians(PlayerData::Instance().PlayerBulletArc());
    _cosArc = std::cos(arc);
    _sinArc = std::sin(arc);
    _sinTwiceArc = std::sin(2.0f * arc);
}

glm::vec3 AimModel::AimPoint(glm::vec2 screen) const {
    const Engine::Ray ray = _camera.ScreenPointToRay(glm::vec3(screen, 0.0f));
    // The bottom quarter of the screen uses its own lift: with a height of 1000, y = 249 is low
    // and 250 is not.
    const bool low = screen.y / _screenHeight < 0.25f;
    const float lift = low ? GameConfig::BulletOffsetLowY : _lift;
    return ray.GetPoint(_surfaceDistance) + glm::vec3(0.0f, lift, GameConfig::BulletOffsetZ);
}

glm::vec3 AimModel::LaunchVelocity(glm::vec3 aimPoint) const {
    const glm::vec3 line = aimPoint - _muzzle;
    const float distance = glm::length(line);
    if (distance <= 0) return glm::vec3(0.0f);
    const glm::vec3 forward = line / distance;
    // World up with its part along the line removed, which leaves the direction square to the
    // line. The line must not be vertical.
    const glm::vec3 up = glm::normalize(glm::vec3(0, 1, 0) - forward * forward.y);
    // The range formula solved for speed: distance 20, gravity -10 and an arc of 15 degrees give
    // 20 * 10 / 0.5 = 400, so speed 20. A sine that is not positive gives speed 0.
    const float speedSquared = _sinTwiceArc > 0 ? -distance * _gravityY / _sinTwiceArc : 0.0f;
    const float speed = speedSquared > 0 ? std::sqrt(speedSquared) : 0.0f;
    return speed * (_cosArc * forward + _sinArc * up);
}

std::optional<float> AimModel::FlightSeconds(glm::vec3 launchVelocity, float planeZ) const {
    // Motion along z is taken as uniform, so a plane 30 ahead at z speed 20 is reached in 1.5
    // seconds. A shot not moving forward, or a plane behind the muzzle, has no answer.
    if (launchVelocity.z <= 0 || planeZ < _muzzle.z) return std::nullopt;
    return (planeZ - _muzzle.z) / launchVelocity.z;
}

std::optional<float> AimModel::FlightSeconds(glm::vec2 screen, float planeZ) const {
    return FlightSeconds(LaunchVelocity(AimPoint(screen)), planeZ);
}

std::optional<glm::vec3> AimModel::CrossingAt(glm::vec2 screen, float planeZ) const {
    const glm::vec3 velocity = LaunchVelocity(AimPoint(screen));
    const auto t = FlightSeconds(velocity, planeZ);
    if (!t) return std::nullopt;
    return _muzzle + velocity * *t + 0.5f * _bulletGravity * *t * *t;
}

std::optional<float> AimModel::SecondsToHit(glm::vec3 position, glm::vec3 velocity, const Engine::Bounds& box,
                                            glm::vec3 boxVelocity) {
    // Where the bullet meets the box's near face, in the box's own moving frame.
    const float closing = velocity.z - boxVelocity.z;
    // A bullet that does not gain on the box never meets its near face; this also keeps zero out
    // of the division.
    if (closing <= 0) return std::nullopt;
    const float t = (box.min().z - position.z) / closing;
    if (t < 0) return std::nullopt;
    // Subtracting the box's velocity lets its bounds stay where they are now. Only the near face
    // is tested, so entry through a side is not a hit.
    const glm::vec3 at = position + (velocity - boxVelocity) * t + 0.5f * BulletGravity() * t * t;
    const bool inside =
        at.x >= box.min().x && at.x <= box.max().x && at.y >= box.min().y && at.y <= box.max().y;
    return inside ? std::optional<float>(t) : std::nullopt;
}

// Newton's method in two dimensions, from start clamped to the screen. It gives up with no value
// as soon as a probed point cannot reach the target's plane.
std::optional<glm::vec2> AimModel::Solve(glm::vec3 target, glm::vec2 start) const {
    const glm::vec2 screenSize(static_cast<float>(_camera.pixelWidth()),
                               static_cast<float>(_camera.pixelHeight()));
    glm::vec2 screen = glm::clamp(start, glm::vec2(0.0f), screenSize);
    auto miss = [&](glm::vec2 at) -> std::optional<glm::vec2> {
        auto crossing = CrossingAt(at, target.z);
        if (!crossing) return std::nullopt;
        return glm::vec2(crossing->x - target.x, crossing->y - target.y);
    };
    for (int i = 0; i < kIterations; ++i) {
        auto error = miss(screen);
        auto dx = miss(screen + glm::vec2(kStepPixels, 0));
        auto dy = miss(screen + glm::vec2(0, kStepPixels));
        if (!error || !dx || !dy) return std::nullopt;
        // Columns are the change of the miss per pixel in x and y. If 4 pixels shift the crossing
        // by 0.2, that is 0.05 per pixel, and a miss of 1 calls for 20 pixels.
        const glm::mat2 jacobian((*dx - *error) / kStepPixels, (*dy - *error) / kStepPixels);
        // A nearly singular matrix cannot be inverted usefully, so the search keeps the point it
        // has.
        if (std::abs(glm::determinant(jacobian)) < 1e-9f) break;
        screen = glm::clamp(screen - glm::inverse(jacobian) * *error, glm::vec2(0.0f), screenSize);
    }
    // Confirms only that the plane is reached from the final point. The size of the remaining miss
    // is not tested, so a returned point may still be off target.
    auto error = miss(screen);
    if (!error) return std::nullopt;
    return screen;
}

} // namespace App
