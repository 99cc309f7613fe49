/*
 * Checks rendering decisions without any pixels, by counting the draw calls of a frame. Each test
 * builds a small scene, steps the engine and reads the counter, which reflects the latest frame
 * and not a running total. The other tests show that text leaves the font cache untouched and that
 * a screenshot request ends in a logged error.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class HeadlessTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        material.SetColor(Color::white);
    }
    // Renderers differ only in layer and all point to the fixture's one material, which outlives
    // the test body.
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
    // Stays in the scene but must not count, so the first frame draws two of the three shapes.
    hidden->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 2);

    // Clears bit 9 and leaves the other layers on. The shape on layer 9 drops out and the disabled
    // one still does not count, which leaves one call.
    camera->cullingMask = ~(1 << 9);
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 1);

    camera->cullingMask = 0; // the frozen-backdrop state: nothing drawn
    // Both shapes on layer 0 are live now, so a count of zero can come only from the empty mask.
    hidden->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 0);
}

TEST_F(HeadlessTest, OnlyRenderersWithSomethingToDrawAreCounted) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // One point makes no segment, so the line has nothing to draw until a second point is added
    // below. The burst likewise counts only after Play().
    line->positions = {glm::vec3(0.0f)};
    auto* burst = GameObject::Create("Burst")->AddComponent<ParticleBurst>();
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 0);

    line->positions.push_back(glm::vec3(1.0f));
    burst->Play();
    StepFrames(1);
    EXPECT_EQ(Graphics::Get()->drawCalls(), 2);
}

TEST_F(HeadlessTest, TextsOnCanvasesAndInTheSceneRasteriseNoGlyph) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* label = GameObject::Create("Label");
    label->transform()->SetParent(canvas->transform(), false);
    label->AddComponent<RectTransform>()->sizeDelta = glm::vec2(400, 100);
    label->AddComponent<Text>()->SetText("LEVEL 7");
    auto* sign = GameObject::Create("Sign");
    // Five units along z from the camera, so that the sign is in view and is not skipped merely
    // for being out of sight.
    sign->transform()->SetPosition(camera->transform()->position() + glm::vec3(0, 0, 5));
    sign->AddComponent<WorldText>()->SetText("+12");
    StepFrames(2);
    // No atlas and no sized font after two frames means that neither kind of text asked for a
    // glyph.
    EXPECT_EQ(FontCache::Get()->atlas(), nullptr);
    EXPECT_EQ(FontCache::Get()->sizedFonts(), 0u);
}

TEST_F(HeadlessTest, AScreenshotIsRefusedWithAnErrorWhenNothingIsDrawn) {
    ScreenCapture::CaptureScreenshot(dataDir + "/shot.png");
    StepFrames(1);
    EXPECT_TRUE(console.Contains("the headless backend draws no pixels"));
}

} // namespace
