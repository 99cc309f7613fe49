#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Camera.h"

namespace App {

/// What a practised player knows of a shot: the finger's screen point gives an aim point through
/// the camera, the bullet leaves the muzzle at the player's arc above the line to it and falls with
/// the bullets' gravity. Finds the screen point whose shot crosses a target.
class AimModel {
public:
    /// The camera and muzzle as the next frame's update sees them (the muzzle moved on by lead).
    AimModel(const Engine::Camera& camera, glm::vec3 muzzle);

    /// Where the shot from this screen point crosses the plane z = planeZ; none when it never gets there.
    std::optional<glm::vec3> CrossingAt(glm::vec2 screen, float planeZ) const;
    /// Seconds the shot from this screen point takes to the plane z = planeZ; none when it never gets there.
    std::optional<float> FlightSeconds(glm::vec2 screen, float planeZ) const;
    /// The screen point (on the screen) whose shot passes closest to target; none when no shot reaches it.
    std::optional<glm::vec2> Solve(glm::vec3 target, glm::vec2 start) const;

    /// Seconds until a bullet in flight enters box, which moves at boxVelocity; none when it passes it.
    static std::optional<float> SecondsToHit(glm::vec3 position, glm::vec3 velocity,
                                             const Engine::Bounds& box, glm::vec3 boxVelocity);

private:
    glm::vec3 AimPoint(glm::vec2 screen) const;
    glm::vec3 LaunchVelocity(glm::vec3 aimPoint) const;
    std::optional<float> FlightSeconds(glm::vec3 launchVelocity, float planeZ) const;

    const Engine::Camera& _camera;
    glm::vec3 _muzzle;
    // Read once per model: a solve asks for dozens of shots.
    float _screenHeight;
    float _lift;
    float _surfaceDistance;
    float _gravityY;
    glm::vec3 _bulletGravity;
    float _cosArc;
    float _sinArc;
    float _sinTwiceArc;
};

} // namespace App
