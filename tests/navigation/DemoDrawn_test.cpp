/*
 * Draws the demo offscreen, saves a screenshot and compares two of its pixels with the colours
 * expected there: one on the popup, one on the dimmed menu behind it.
 */
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "NavigationTest.h"
#include "platform/render/Graphics.h"

namespace NavigationTests {
namespace {

// The demo drawn for real (software OpenGL offscreen) and written through the engine's screenshot path.
class DemoDrawnTest : public NavigationTest {
protected:
    // Skipping in SetUp keeps the test body from running, so the body can count on an open window.
    void SetUp() override {
#ifdef TOV_SANITIZE
        GTEST_SKIP()
            << "Mesa keeps memory LeakSanitizer counts as lost; the render tests cover drawing there";
#endif
        NavigationTest::SetUp();
        if (!Engine::Graphics::Get()->OpenWindow()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }
};

struct Rgb {
    int r, g, b;
};

// Expects tightly packed rows of three bytes per pixel, top row first: at width 720, x 20 and y
// 1000 the offset is (1000 * 720 + 20) * 3 = 2160060.
Rgb PixelOf(const unsigned char* image, int width, int x, int yFromTop) {
    const unsigned char* p = image + (yFromTop * width + x) * 3;
    return {p[0], p[1], p[2]};
}

TEST_F(DemoDrawnTest, APopupShowsOverTheDimmedMainMenu) {
    OpenMainMenu();
    popups().Register(ContentTypes::GeneralInfoPopup);
    RunFor(0.5);
    const std::string file = dataDir + "/navigation-demo.png";
    Engine::ScreenCapture::CaptureScreenshot(file);
    StepFrames(1);

    int width = 0, height = 0, channels = 0;
    unsigned char* image = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(image, nullptr) << file;
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1280);
    const Rgb popup = PixelOf(image, width, 200, 560);  // the popup's face (#F4F1E8)
    const Rgb dimmed = PixelOf(image, width, 20, 1000); // the main menu (#1E3A5F) under 60 % black
    stbi_image_free(image);
    EXPECT_NEAR(popup.r, 0xF4, 3);
    EXPECT_NEAR(popup.g, 0xF1, 3);
    EXPECT_NEAR(popup.b, 0xE8, 3);
    // Black at 60 % leaves 40 % of each channel: red 0x1E is 30, so 12 is expected.
    EXPECT_NEAR(dimmed.r, 0x1E * 0.4, 3);
    EXPECT_NEAR(dimmed.g, 0x3A * 0.4, 3);
    EXPECT_NEAR(dimmed.b, 0x5F * 0.4, 3);
}

} // namespace
} // namespace NavigationTests
