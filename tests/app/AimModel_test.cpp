#include "app/AimModel.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "core/data/GameConfig.h"
#include "platform/physics/Physics.h"

namespace {

struct FlightCase {
    const char* what;
    glm::vec3 velocity;
    Engine::Bounds box;
    glm::vec3 boxVelocity;
    std::optional<float> seconds;
};

TEST(AimModel, ABulletInFlightIsForecastToHitTheBoxItMeetsAndNoOther) {
    const float fall = -Engine::Physics::gravity().y * Game::Scripts::GameConfig::BulletGravityScale;
    // Launched at 20 per second with the lift that brings it back to its own height after half a second,
    // when it reaches a box face 10 ahead.
    const glm::vec3 lobbed(0.0f, fall / 4.0f, 20.0f);
    const Engine::Bounds ahead{{0.0f, 1.0f, 10.5f}, {1.0f, 1.5f, 0.5f}};
    const FlightCase cases[] = {
        {"on course", lobbed, ahead, glm::vec3(0.0f), 0.5f},
        {"shot flat, it falls under the box", {0.0f, 0.0f, 20.0f}, ahead, glm::vec3(0.0f), std::nullopt},
        {"beside the box", lobbed, {{3.0f, 1.0f, 10.5f}, {1.0f, 1.5f, 0.5f}}, glm::vec3(0.0f), std::nullopt},
        {"box behind it", lobbed, {{0.0f, 1.0f, -5.0f}, {1.0f, 1.5f, 0.5f}}, glm::vec3(0.0f), std::nullopt},
        {"flying backwards", {0.0f, 0.0f, -20.0f}, ahead, glm::vec3(0.0f), std::nullopt},
        // A thrown block closes the gap sooner; a swaying one has left the line by the time it arrives.
        {"box coming at it", lobbed, ahead, {0.0f, 0.0f, -10.0f}, 1.0f / 3.0f},
        {"box sweeping aside", lobbed, ahead, {10.0f, 0.0f, 0.0f}, std::nullopt},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seconds =
            App::AimModel::SecondsToHit({0.0f, 1.0f, 0.0f}, c.velocity, c.box, c.boxVelocity);
        ASSERT_EQ(c.seconds.has_value(), seconds.has_value());
        if (seconds) {
            EXPECT_NEAR(*c.seconds, *seconds, 1e-4f);
        }
    }
}

} // namespace
