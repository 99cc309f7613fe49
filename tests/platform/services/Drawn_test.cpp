#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture.h"
#include "platform/services/RatingDialog.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/StandInUi.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

namespace StandInTests {
namespace {

using Engine::Color;

/// An engine drawing in a phone-sized offscreen window; skipped where no GL context can be made.
/// Screenshots are also copied to $TOV_SHOTS_DIR when it is set, to look at them.
class DrawnStandInTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::GraphicsOptions options;
        options.width = 360;
        options.height = 640;
        // The skip leaves SetUp() here, so no camera is made. TearDown() still runs and finds the
        // pixel pointer null.
        if (!Engine::Graphics::Get()->OpenWindow(options)) GTEST_SKIP() << "no OpenGL 3.3 context here";
        auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->backgroundColor = {0.2f, 0.5f, 0.3f, 1};
    }
    void TearDown() override {
        if (_pixels) stbi_image_free(_pixels);
        EngineTest::TearDown();
    }

    /// Draws a frame into a PNG and reads it back.
    void Capture(const std::string& name) {
        const std::string file = dataDir + "/" + name + ".png";
        // Only requests the picture; the file exists after the next frame, so the step must come
        // before the copy and the load.
        Engine::ScreenCapture::CaptureScreenshot(file);
        StepFrames(1);
        if (const char* keep = std::getenv("TOV_SHOTS_DIR"))
            std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        if (_pixels) stbi_image_free(_pixels);
        int channels = 0;
        // Asks for four channels whatever the file holds, which lets At() count on four bytes per
        // pixel.
        _pixels = stbi_load(file.c_str(), &_width, &_height, &channels, 4);
        ASSERT_NE(_pixels, nullptr) << stbi_failure_reason();
    }

    /// The colour at a point given in parts of the width and height from the top left.
    Color At(float x, float y) const {
        // Scaling by the width less one keeps 1.0 on the last column: at 360 wide, 0.5 gives
        // column 179 and 1.0 gives column 359.
        const int px = static_cast<int>(x * (_width - 1));
        const int py = static_cast<int>(y * (_height - 1));
        const unsigned char* p = _pixels + (static_cast<std::size_t>(py) * _width + px) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    static bool Near(Color a, Color b) {
        // The tolerance is about 12 steps of 255 per channel, enough for rounding. Alpha is
        // ignored.
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    }

private:
    // Allocated by stb_image and owned here, so it is freed with stbi_image_free before each
    // reload and at the end.
    unsigned char* _pixels = nullptr;
    int _width = 0;
    int _height = 0;
};

TEST_F(DrawnStandInTest, TheFullScreenAdCoversTheGameAndTheBannerSitsAtTheBottom) {
    Engine::SimulatedAdSettings settings;
    settings.networks = {{"SimNet", 1, 0.1, 150}};
    Engine::SimulatedAdMediation sdk(settings);
    sdk.Start({});
    sdk.LoadBanner(Engine::BannerPosition::Bottom, true);
    sdk.LoadRewardedVideo();
    // Longer than the network's latency of 0.1 seconds, so both the banner and the video have
    // loaded.
    RunFor(0.2);
    Capture("banner");
    EXPECT_TRUE(Near(At(0.5f, 0.3f), {0.2f, 0.5f, 0.3f, 1})) << "the game shows above the banner";
    EXPECT_TRUE(Near(At(0.02f, 0.98f), {0.95f, 0.95f, 0.97f, 1})) << "the banner strip";

    sdk.ShowRewardedVideo();
    RunFor(1);
    Capture("rewarded-ad");
    EXPECT_TRUE(Near(At(0.1f, 0.3f), {0.06f, 0.07f, 0.12f, 1})) << "the ad covers the whole screen";
    // The same point showed the light banner strip in the first capture, so the ad must be drawn
    // above the banner.
    EXPECT_TRUE(Near(At(0.02f, 0.98f), {0.06f, 0.07f, 0.12f, 1})) << "and the banner";
}

TEST_F(DrawnStandInTest, TheRatingDialogShowsOverTheGame) {
    // Fixes the network state so that the result does not depend on the machine running the test.
    Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::RatingDialog dialog;
    Engine::RatingPromptSettings settings;
    settings.texts = {"Enjoying Tovane Arcade?", "A few stars would help us a lot.", "RATE NOW", "NOT NOW",
                      ""};
    dialog.Initialize(settings);
    ASSERT_TRUE(dialog.Show());
    StepFrames(1);
    Capture("rating-dialog");
    EXPECT_TRUE(Near(At(0.12f, 0.5f), {1, 1, 1, 1})) << "the white panel";
    // The background (0.2, 0.5, 0.3) at 40 percent, as a black layer of 60 percent over it would
    // give.
    EXPECT_TRUE(Near(At(0.03f, 0.03f), {0.08f, 0.2f, 0.12f, 1})) << "the game darkened behind it";
}

TEST_F(DrawnStandInTest, ADecodedVideoFrameIsDrawnOnTheCanvas) {
    Engine::VideoPlayer player;
    ASSERT_TRUE(player.Open(TOV_PROMO_VIDEO));
    player.Advance(1.0);
    Engine::GameObject* canvas = Engine::StandInUi::Canvas("Promotion", 0);
    auto* image = Engine::StandInUi::Element(canvas, "Video", {0.5f, 0.5f}, {0, 0}, {1080, 608})
                      ->AddComponent<Engine::RawImage>();
    image->texture = player.texture();
    StepFrames(1);
    Capture("promo-frame");
    // Across the colour bars, a quarter down the picture (the texture's first row is the bottom one).
    const Engine::Texture2D& frame = *player.texture();
    // The picture is 608 of the canvas's 1920 units high and centred, so its top lies at about
    // 0.342 of the screen. A quarter of its height further down is about 0.421.
    const float top = 0.5f - 608.0f / 1920 / 2;
    int matching = 0;
    for (int bar = 0; bar < 8; ++bar) {
        const float x = (bar + 0.5f) / 8;
        // Samples the middle of each of eight equal columns. Rows count from the bottom, so three
        // quarters up the frame is a quarter down the picture.
        const Color expected = frame.GetPixel(static_cast<int>(x * frame.width()), frame.height() * 3 / 4);
        matching += Near(At(x, top + 608.0f / 1920 / 4), expected);
    }
    // One column may differ, since a sample can fall on an edge blurred by scaling or by the
    // video's compression.
    EXPECT_GE(matching, 7) << "the frame fills the image upright";
}

} // namespace
} // namespace StandInTests
