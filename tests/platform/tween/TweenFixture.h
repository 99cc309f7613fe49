#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

namespace TweenTests {

/// A component with a colour, as a UI image will have.
class Tint : public Engine::Component, public Engine::IColorTarget {
public:
    Engine::Color GetColor() const override { return colour; }
    void SetColor(Engine::Color value) override { colour = value; }
    Engine::Color colour = Engine::Color::white;
};

/// A component with a volume, as an audio source will have.
class Speaker : public Engine::Component, public Engine::IVolumeTarget {
public:
    float GetVolume() const override { return volume; }
    void SetVolume(float value) override { volume = value; }
    float volume = 1.0f;
};

/// Frames of 0.02 s; a second is 50 frames.
class TweenTest : public TestSupport::EngineTest {
protected:
    Engine::Transform* NewTransform(const std::string& name = "mover") {
        return Engine::GameObject::Create(name)->transform();
    }
    std::vector<std::string> events;
    auto Record(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace TweenTests
