#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class HeadlessTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        material.SetColor(Color::white);
    }
    MeshRenderer* Shape(int layer) {
        auto* object = GameObject::Create("Shape");
        object->SetLayer(layer);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(&material);
        return renderer;
    }
    Material material{"White"};
};

TEST_F(HeadlessTest, EachCameraDrawsTheLiveRenderersOfItsLayers) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    Shape(0);
    Shape(9);
    MeshRenderer* hidden = Shape(0);
    hidden->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 2);

    camera->cullingMask = ~(1 << 9);
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 1);

    camera->cullingMask = 0; // the frozen-backdrop state: nothing drawn
    hidden->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 0);
}

TEST_F(HeadlessTest, AScreenshotIsRefusedWithAnErrorWhenNothingIsDrawn) {
    ScreenCapture::CaptureScreenshot(dataDir + "/shot.png");
    StepFrames(1);
    EXPECT_TRUE(console.Contains("the headless backend draws no pixels"));
}

} // namespace
