/*
 * Checks the conversions between world, screen and viewport coordinates, the rays cast from
 * pixels, and how the main camera is chosen. The fixture fixes the screen size and tilts one
 * camera away from the origin, so the expected pixels are known and a swapped axis or missing
 * offset would show.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/window/Screen.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class CameraTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(720, 1280);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 7, -10});
        camera->transform()->SetEulerAngles({20, 15, 0});
    }
    void TearDown() override {
        // The screen size is not part of the fixture object, so it is reset here to keep 720 by
        // 1280 from reaching other tests.
        EngineTest::TearDown();
        Screen::Reset();
    }
    Camera* camera = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        for (glm::vec3 world : {glm::vec3(0, 0, 5), glm::vec3(-3, 1, 20), glm::vec3(4, -2, 40)}) {
            // The z of a screen point is its depth in front of the camera; ScreenToWorldPoint
            // needs it to get back to the same point.
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
            // The ray through the point's pixel passes through the point.
            const Ray ray = camera->ScreenPointToRay(screen);
            // The direction has length 1, so the dot product is the distance along the ray to the
            // spot nearest the point.
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f);
        }
    }
}

TEST_F(CameraTest, TheScreenCentreLooksAlongTheCameraAndCornersAreAtThePixelSize) {
    const Ray centre = camera->ScreenPointToRay({360, 640, 0});
    ExpectNear(centre.direction, camera->transform()->forward(), 1e-5f);
    // Viewport (1, 1) is the far corner, pixel (720, 1280), and the depth of 10 comes through
    // unchanged.
    ExpectNear(camera->WorldToScreenPoint(camera->ViewportToWorldPoint({1, 1, 10})), {720, 1280, 10}, 1e-2f);
    ExpectNear(
        camera->WorldToViewportPoint(camera->transform()->position() + camera->transform()->forward() * 3.0f),
        {0.5f, 0.5f, 3}, 1e-5f);
}

TEST_F(CameraTest, TheMainCameraIsTheLiveOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    // The tag stays on, so it is the disabled state alone that removes the camera from the search.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
