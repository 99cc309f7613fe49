// Drawing needs a GL context; these tests run without leak checks, as Mesa keeps a few bytes.
#include <cstdlib>
#include <string>

#include <stb_image.h>

#include "level/CatalogueTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"

using LevelTests::CatalogueTest;

namespace {

/// Whether a drawn pixel is within tolerance of a colour (lighting shifts it a little).
bool Near(const stbi_uc* pixel, int r, int g, int b, int tolerance) {
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}

TEST_F(CatalogueTest, ABuiltLevelIsDrawnFromBehindTheStartInTheColoursOfItsRoles) {
    Engine::GraphicsOptions options;
    options.width = 360;
    options.height = 640;
    if (!Engine::Graphics::Get()->OpenWindow(options)) GTEST_SKIP() << "no OpenGL context can be made here";
    Build(12);
    // The game's view as the ball nears the first island: behind and above it, pitched down.
    const float ballZ = generator->GeneratedIslands.front()->transform()->position().z - 14;
    auto* camera = Engine::GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 7, ballZ - 10});
    camera->transform()->SetEulerAngles({20, 0, 0});
    camera->AddComponent<Engine::Camera>()->depth = 10;
    auto* sun = Engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Engine::Light>();
    // TOV_SCREENSHOT_DIR keeps the picture for a person to look at.
    const char* keep = std::getenv("TOV_SCREENSHOT_DIR");
    const std::string file = (keep ? std::string(keep) : dataDir) + "/level.png";
    Engine::ScreenCapture::CaptureScreenshot(file);
    StepFrames(1);

    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    int magenta = 0, islandFloor = 0, obstacles = 0;
    for (int i = 0; i < w * h; ++i) {
        const stbi_uc* p = pixels + 4 * i;
        magenta += Near(p, 255, 0, 255, 8);
        islandFloor += Near(p, 0xF3, 0xDC, 0xC6, 40);
        obstacles += Near(p, 0xF2, 0x8C, 0x28, 50) || Near(p, 0x8E, 0xD1, 0xFC, 60);
    }
    stbi_image_free(pixels);
    EXPECT_EQ(magenta, 0) << "a part without its material";
    EXPECT_GT(islandFloor, w * h / 50) << "the islands' ground";
    EXPECT_GT(obstacles, w * h / 200) << "crates and panes";
    EXPECT_TRUE(console.On(Engine::LogChannel::Error).empty())
        << console.On(Engine::LogChannel::Error).front();
}

} // namespace
