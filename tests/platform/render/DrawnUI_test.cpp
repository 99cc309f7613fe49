/*
 * Renders canvas elements onto a small screen and judges them by the pixels read back. Each test
 * builds a hierarchy with Canvas() and Element(), sets colours or content, calls DrawScreen() once
 * and then checks pixels, singly through PixelAt or in bulk through CountLit. The pixel buffer and
 * its size live in the fixture, so a check made before DrawScreen() would not see the frame.
 * Element positions are offsets from the screen's centre, (80, 60).
 */
#include <gtest/gtest.h>

#include "DrawingTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace RenderTests {
namespace {

class DrawnUITest : public DrawingTest {
protected:
    /// A canvas at one pixel per unit over the 160 x 120 screen.
    GameObject* Canvas() {
        auto* object = GameObject::Create("Canvas");
        object->AddComponent<Engine::Canvas>();
        // Constant pixel size keeps the units in the tests equal to pixels; a scaler that followed
        // the screen size would move the edges they check.
        object->AddComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
        return object;
    }
    // T is added last, so it arrives on an object that already has its parent and its rectangle.
    template <class T> T* Element(GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        auto* object = GameObject::Create("Element");
        object->transform()->SetParent(parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        return object->AddComponent<T>();
    }
    /// Draws a frame and reads the screen back.
    void DrawScreen() {
        StepFrames(1);
        ASSERT_TRUE(Graphics::Get()->backend().ReadPixels(nullptr, pixels, width, height));
    }
    /// Pixels brighter than dark grey inside and outside a screen rectangle.
    void CountLit(glm::ivec2 low, glm::ivec2 high, int& inside, int& outside) const {
        inside = outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Red alone is tested, so pure blue or green would count as dark. The rectangle is
                // half open: for x 30..130, column 30 is inside and column 130 outside.
                if (PixelAt(x, y).r <= 0.2f) continue;
                const bool in = x >= low.x && x < high.x && y >= low.y && y < high.y;
                ++(in ? inside : outside);
            }
    }
};

TEST_F(DrawnUITest, ATextDrawsInsideItsRectangleAndNowhereElse) {
    auto* text = Element<Text>(Canvas(), {0, 0}, {100, 40}); // x 30..130, y 40..80
    text->SetText("PLAY");
    text->SetFontSize(24);
    DrawScreen();
    int inside = 0, outside = 0;
    CountLit({30, 40}, {130, 80}, inside, outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(DrawnUITest, ImagesTintAndOverlapInHierarchyOrder) {
    GameObject* canvas = Canvas();
    Element<Image>(canvas, {0, 0}, {100, 100})->SetColor(Color::red);
    // Covers x 60..100 of the red square's x 30..130, so (80, 60) shows the later sibling and (40,
    // 60) still shows the earlier one.
    auto* front = Element<Image>(canvas, {0, 0}, {40, 40});
    front->SetColor(Color::blue);
    auto* panel = Element<Image>(canvas, {-60, 0}, {30, 100});
    panel->shape = ImageShape::RoundedRectangle;
    // Half of the panel's width of 30, so its ends are half circles. The panel spans x 5..35 and y
    // 10..110, which puts (5, 10) in the part the rounding cuts away.
    panel->cornerRadius = 15;
    DrawScreen();
    EXPECT_EQ(PixelAt(80, 60), Color::blue);
    EXPECT_EQ(PixelAt(40, 60), Color::red);
    EXPECT_EQ(PixelAt(20, 60), Color::white); // the panel's middle
    EXPECT_LT(PixelAt(5, 10).r, 0.5f);        // its rounded-off corner
}

TEST_F(DrawnUITest, ARawImageShowsWhatACameraDrewIntoItsRenderTexture) {
    Camera* camera = MakeCamera(32, 32); // draws a red cube into its texture, not on the screen
    auto* cube = GameObject::Create("Cube");
    cube->transform()->SetPosition({0, 0, 4});
    cube->transform()->SetLocalScale(glm::vec3(2));
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial(Color::red));
    auto* shown = Element<RawImage>(Canvas(), {0, 0}, {40, 40});
    shown->texture = camera->targetTexture.get();
    DrawScreen();
    EXPECT_EQ(PixelAt(80, 60), Color::red);
    // The image covers x 60..100, so this pixel would light up only if something were drawn beyond
    // it.
    EXPECT_EQ(PixelAt(20, 60), Color::black);
}

} // namespace
} // namespace RenderTests
