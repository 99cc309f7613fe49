/*
 * Checks how anchors, pivot, offset and size of a RectTransform become a rectangle in screen
 * pixels, with y growing upwards from the bottom. The first test runs a table of layouts, building
 * a new canvas per row for that row's screen size and scaler settings. The second nests a child in
 * a panel and checks that it follows the panel's corner and scale. Rectangles are read straight
 * after the fields are set, with no frame stepped in between.
 */
#include <gtest/gtest.h>

#include "UITest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"

using namespace Engine;

namespace UITests {
namespace {

// One table row. Sizes and offsets are in reference units, which the canvas scale turns into
// pixels: a 720 wide screen against a 1080 wide reference at match 0 scales by 2/3, so 300 x 150
// becomes 200 x 100.
struct LayoutCase {
    const char* what;
    glm::vec2 screen;
    glm::vec2 referenceResolution;
    float match;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    /// Expected screen-pixel rectangle: min x, min y, width, height.
    glm::vec4 expected;
};

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, AnchorsPivotAndScalerGiveTheseScreenRectangles) {
    // On a stretched axis sizeDelta is added to the anchor span: -60 units at scale 2/3 is -40 px,
    // so the 720 px width becomes 680 and starts at 20. A match of 0.5 blends the two ratios by
    // their geometric mean: 1920/1080 times 1080/1920 is 1, hence scale 1, where a plain average
    // would give about 1.17.
    const LayoutCase cases[] = {
        {"centred at the reference size",
         {1080, 1920},
         {1080, 1920},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"two thirds scale by width",
         {720, 1280},
         {1080, 1920},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {300, 150},
         {260, 590, 200, 100}},
        {"top-left corner, pivot top-left",
         {720, 1280},
         {1080, 1920},
         0,
         {0, 1},
         {0, 1},
         {0, 1},
         {30, -60},
         {300, 150},
         {20, 1140, 200, 100}},
        {"stretched across the top with a margin",
         {720, 1280},
         {1080, 1920},
         0,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {-60, 120},
         {20, 1200, 680, 80}},
        {"bottom-right, pivot bottom-right",
         {720, 1280},
         {1080, 1920},
         0,
         {1, 0},
         {1, 0},
         {1, 0},
         {-15, 15},
         {150, 150},
         {610, 10, 100, 100}},
        {"full screen",
         {720, 1280},
         {1080, 1920},
         0,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 720, 1280}},
        {"wide screen matching height",
         {1280, 720},
         {1080, 1920},
         1,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {480, 240},
         {550, 315, 180, 90}},
        {"wide screen balanced: scale 1",
         {1920, 1080},
         {1080, 1920},
         0.5f,
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0},
         {0, 0},
         {100, 100},
         {910, 0, 100, 100}},
    };
    for (const LayoutCase& c : cases) {
        Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->referenceResolution = c.referenceResolution;
        scaler->matchWidthOrHeight = c.match;
        auto* element = GameObject::Create("Element");
        element->transform()->SetParent(canvas->transform(), false);
        auto* rect = element->AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        const Rect screen = rect->screenRect();
        EXPECT_NEAR(screen.min.x, c.expected.x, 1e-2) << c.what;
        EXPECT_NEAR(screen.min.y, c.expected.y, 1e-2) << c.what;
        EXPECT_NEAR(screen.size.x, c.expected.z, 1e-2) << c.what;
        EXPECT_NEAR(screen.size.y, c.expected.w, 1e-2) << c.what;
        // Destroyed at once, together with the element under it, so that no canvas of an earlier
        // row is left when the next row changes the resolution.
        Object::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAndItsScale) {
    Canvas* canvas = MakeCanvas();
    auto* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    auto* panelRect = panel->AddComponent<RectTransform>();
    // Anchors and pivot are left alone, so the numbers below also depend on their defaults being
    // the centre.
    panelRect->sizeDelta = {600, 300};
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(panel->transform(), false);
    auto* childRect = child->AddComponent<RectTransform>();
    childRect->anchorMin = childRect->anchorMax = {1, 1}; // the panel's top-right corner
    childRect->sizeDelta = {60, 60};

    glm::vec3 corners[4];
    childRect->GetWorldCorners(corners);
    // Panel: 400 x 200 px centred on (360, 640); the child is centred on its top-right corner.
    EXPECT_NEAR(corners[0].x, 540, 1e-3);
    // The panel's top-right corner is (360 + 200, 640 + 100) = (560, 740) and the child is 40 px
    // across, so corner 0, its bottom left, is (540, 720) and corner 2, its top right, is (580,
    // 760).
    EXPECT_NEAR(corners[0].y, 720, 1e-3);
    EXPECT_NEAR(corners[2].x, 580, 1e-3);
    EXPECT_NEAR(corners[2].y, 760, 1e-3);

    panel->transform()->SetLocalScale({0.5f, 0.5f, 1}); // scaled about the panel's pivot
    childRect->GetWorldCorners(corners);
    // At half scale the panel spans 200 x 100 px around the same centre, so its corner moves to
    // (460, 690). The child shrinks too, to 20 px, and covers 450 to 470 by 680 to 700.
    EXPECT_NEAR(corners[0].x, 450, 1e-3);
    EXPECT_NEAR(corners[2].y, 700, 1e-3);
    EXPECT_TRUE(childRect->ContainsScreenPoint({460, 690}));
    // This was the child's centre before the panel was scaled, so a rectangle that had not been
    // updated would still contain it.
    EXPECT_FALSE(childRect->ContainsScreenPoint({560, 740}));
}

} // namespace
} // namespace UITests
