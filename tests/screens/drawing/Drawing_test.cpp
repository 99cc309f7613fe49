/*
 * Draws real frames offscreen and checks the colours of chosen pixels in the saved screenshots.
 * The fixture opens a graphics context, builds a corridor of floor, crates and glass panes, and
 * offers a helper that captures a frame and returns one pixel. The tests apply themes or open
 * panels, popups and overlays over the corridor, let their transitions run and then sample a
 * point. Pixel positions follow from the fixed picture size, so changing the size or a screen's
 * layout means working them out again.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>

#include "core/data/PlayerData.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "navigation/PanelManager.h"
#include "navigation/PopupManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"
#include "screens/ScreenTest.h"
#include "screens/popups/GeneralInformationPopupParams.h"
#include "screens/presentation/BlurBehaviour.h"
#include "screens/themes/Theme.h"
#include "screens/themes/ThemeController.h"

using namespace Game::Scripts;

namespace {

/// The corridor, drawn offscreen at a phone's shape and read back from the
/// screenshot file ($TOV_TEST_SHOTS keeps the pictures).
class DrawingTest : public ScreenTests::ScreenTest {
protected:
    // A 9:16 picture. The sampled offsets in the tests are pixels at this width.
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    void SetUp() override {
        ScreenTest::SetUp();
        Engine::GraphicsOptions options;
        options.width = kWidth;
        options.height = kHeight;
        // The skip returns from SetUp, so neither assets nor corridor are made, and the test body
        // does not run on a machine without a usable context.
        if (!Engine::Graphics::Get()->OpenWindow(options))
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
        UseGameAssets({"themes", "materials/game"});
        // The backdrop stands 310 units from the camera in depth, inside the far plane of 500 but
        // well past the themes' fog end of 120. It closes off the view beyond the floor, so a
        // pixel there shows pure fog colour.
        Spawn("Corridor", R"({"objects": [{"name": "Corridor", "children": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 7, -10], "rotation": [20, 0, 0],
             "components": [{"type": "Camera", "fields": {"farClipPlane": 500}}]},
            {"name": "Light", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
            {"name": "Backdrop", "position": [0, 0, 300], "scale": [2000, 2000, 1], "components": [
             {"type": "MeshRenderer", "fields": {"mesh": "Quad", "material": {"asset": "materials/game/Background"}}}]},
            {"name": "Floor", "position": [0, -0.05, 120], "scale": [10, 0.1, 260], "components": [
             {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/game/Floor"}}}]},)" +
                              Block("Crate", {-2, 1, 14}, {2, 2, 2}, "Obstacle") + "," +
                              Block("Pane", {1, 1.5, 24}, {4, 3, 0.3f}, "Glass") + "," +
                              Block("Crate2", {2, 1, 45}, {2, 2, 2}, "Obstacle") + "," +
                              Block("Pane2", {-1, 1.5, 70}, {4, 3, 0.3f}, "Glass") + "," +
                              Block("Crate3", {0, 1, 100}, {2, 2, 2}, "Obstacle") + "]}]}");
    }

    static std::string Block(const std::string& name, glm::vec3 at, glm::vec3 size,
                             const std::string& material) {
        auto list = [](glm::vec3 v) {
            return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
        };
        // Returns one object without a trailing comma; the caller joins the pieces with commas.
        return R"({"name": ")" + name + R"(", "position": )" + list(at) + R"(, "scale": )" + list(size) +
               R"(, "components": [{"type": "MeshRenderer", "fields": {"material": {"asset": "materials/game/)" +
               material + R"("}}}]})";
    }

    /// The black cover and the frozen picture over the corridor, as the game scene holds them.
    BlurBehaviour* SpawnBackdrop() {
        // Both images start inactive and fully transparent, so the corridor is visible until the
        // behaviour turns them on. The field paths are relative to the root, and Blacken comes
        // after Blur among the canvas's children.
        Engine::GameObject* root =
            Spawn("Backdrop", R"({"objects": [{"name": "Backdrop", "children": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                  FullScreen("Blur", "RawImage", "[1, 1, 1, 0]") + "," +
                                  FullScreen("Blacken", "Image", "[0, 0, 0, 0]") + R"(]},
            {"name": "Presentation", "components": [{"type": "BlurBehaviour", "fields": {
              "BlurImage": "Canvas/Blur", "BlackenImage": "Canvas/Blacken"}}]}]}]})");
        return root->GetComponentInChildren<BlurBehaviour>();
    }

    static std::string FullScreen(const std::string& name, const std::string& type,
                                  const std::string& color) {
        // Anchors at opposite corners with a zero sizeDelta stretch the image over its whole
        // parent, whatever the picture size.
        return R"({"name": ")" + name +
               R"(", "active": false, "components": [{"type": "RectTransform", "fields":
            {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": ")" +
               type + R"(", "fields": {"color": )" + color + "}}]}";
    }

    /// Draws a frame into a PNG and returns the colour at (x, y), origin top-left.
    Engine::Color Shoot(const std::string& name, int x, int y) {
        const char* keep = std::getenv("TOV_TEST_SHOTS");
        // Pictures go to the named folder when the variable is set and otherwise to the test's
        // data folder. A name used twice in one folder overwrites the earlier picture.
        const std::string file = (keep ? std::string(keep) : dataDir) + "/" + name + ".png";
        Engine::ScreenCapture::CaptureScreenshot(file);
        // The capture is asked for first and the file is written as this frame is drawn, so
        // reading it before the step would find nothing.
        StepFrames(1);
        int w = 0, h = 0, channels = 0;
        // The engine's texture loads leave stb flipping rows; the file's first row is the top.
        stbi_set_flip_vertically_on_load(0);
        // Asking for 4 channels makes each pixel four bytes whatever the file holds, which the
        // offset below relies on. At a width of 720, pixel (360, 10) starts at byte (10 * 720 +
        // 360) * 4 = 30240.
        stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
        EXPECT_NE(data, nullptr) << file;
        // After a failed read the test goes on with a default colour, the failure having been
        // recorded already.
        if (!data) return {};
        const stbi_uc* p = data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4;
        // The bytes are turned into a colour before the buffer is freed. Alpha is set to 1, as the
        // picture's own alpha is not of interest.
        Engine::Color color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        stbi_image_free(data);
        return color;
    }

    // Compares channel by channel and ignores alpha. The default tolerance of 0.04 is about 10
    // steps out of 255.
    static bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.04f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
};

TEST_F(DrawingTest, FarAwayTheCorridorTakesTheFogColourOfItsThemesMode) {
    for (const char* name : {"Dawn", "Mint", "Dusk", "Sand", "Night"}) {
        SCOPED_TRACE(name);
        const Theme* theme = Engine::Resources::Load<Theme>(std::string("themes/") + name);
        ASSERT_NE(theme, nullptr);
        theme->Apply();
        const GlobalFogSettings& fog = theme->FogSettings();
        const int topRow = 10;
        const Engine::Color far = Shoot(name, kWidth / 2, topRow);
        if (fog.TovaneFogMode == TovaneFogMode::Gradient) {
            const auto* gradient = static_cast<const Engine::Texture2D*>(fog.GlobalFogGradient.get());
            // Screen rows count from the top and gradient rows from the bottom, hence the flip.
            // For a gradient 256 high, row 10 gives (1280 - 1 - 10) * 256 / 1280 = 253.
            // Multiplying first keeps the integer division from cutting everything to 0.
            const int row = (kHeight - 1 - topRow) * gradient->height() / kHeight;
            EXPECT_TRUE(Near(far, gradient->GetPixel(0, row)))
                << far.r << " " << far.g << " " << far.b << " at gradient row " << row;
        } else {
            EXPECT_TRUE(Near(far, fog.FogColor)) << far.r << " " << far.g << " " << far.b;
        }
    }
}

TEST_F(DrawingTest, BehindTheMenuTheLevelShowsFrozenAndBlurredWhileTheCameraDrawsNothing) {
    Engine::Resources::Load<Theme>("themes/Dusk")->Apply();
    generator = SpawnGame();
    BlurBehaviour* blur = SpawnBackdrop();
    StepFrames(1);
    // Taken before the panel opens, while the camera still draws the level, as the reference for
    // the frozen picture.
    const Engine::Color sharp = Shoot("level", kWidth / 2, kHeight / 2);

    blur->OnPanelOpening("MainMenuPanel");
    EXPECT_EQ(Shoot("black", kWidth / 2, kHeight / 2), Engine::Color::black);
    LevelGenerationParams params;
    // The island event is what lets the behaviour go from the black cover to the frozen picture;
    // the 2.2 seconds leave time for that change.
    params.SpawnedIslandCount = 2;
    generator->IslandSpawned.Raise(params);
    RunFor(2.2);
    // With a culling mask of 0 the camera draws no objects, so what is seen next can come only
    // from the frozen image.
    ASSERT_EQ(Engine::Camera::main()->cullingMask, 0);
    const Engine::Color frozen = Shoot("frozen", kWidth / 2, kHeight / 2);
    // The wider tolerance allows for the blur, which mixes in neighbouring colours.
    EXPECT_TRUE(Near(frozen, sharp, 0.15f)) << "the frozen level, not black: " << frozen.r << " " << frozen.g;
}

TEST_F(DrawingTest, TheMainMenuOverTheFrozenLevel) {
    Engine::GameObject* canvas = SpawnGameCanvas();
    // Coins and level are set before the menu opens, so it has them to show from its first frame.
    PlayerData::Instance().SetPlayerCoin(1250);
    PlayerData::Instance().SetPlayerLevel(3);
    StepFrames(1);
    auto* themes = canvas->GetComponentInChildren<ThemeController>();
    // The controller has to be initialized before the event is raised, or no theme would be
    // applied for this picture.
    themes->Initialize();
    generator->LevelCleanedUp.Raise();
    Tovane::Navigation::Nav::Panel()->Open(Tovane::Navigation::ContentTypes::MainMenuPanel,
                                           Tovane::Navigation::PanelTransitionType::None);
    LevelGenerationParams params;
    params.SpawnedIslandCount = 2;
    generator->IslandSpawned.Raise(params);
    RunFor(2.5);
    const Engine::Color pill = Shoot("menu", kWidth / 2, 612);
    // Testing the brightest channel means that all three must be dark, so a strongly coloured
    // pixel fails too.
    EXPECT_LT(std::max({pill.r, pill.g, pill.b}), 0.35f) << "the shoot hint's dark pill shows over the level";
}

/// Each play screen drawn over the corridor, checked where its main button sits.
TEST_F(DrawingTest, ThePlayScreensPopupsAndOverlaysDrawTheirMainButtons) {
    SpawnGameCanvas();
    PlayerData::Instance().SetGainedCrystals(118);
    StepFrames(1);
    using Tovane::Navigation::ContentTypes;
    using Tovane::Navigation::Nav;
    using Tovane::Navigation::PanelTransitionType;
    // About (34, 197, 94) in bytes. The checks allow 0.2 per channel, enough to tell the button
    // from its surroundings without demanding an exact shade.
    const Engine::Color green{0.133f, 0.773f, 0.369f, 1};

    Nav::Panel()->Open(ContentTypes::ContinuePanel, PanelTransitionType::None);
    // Without a session nothing allows a continue: show the button as a first death would.
    Nav::Panel()->transform()->Find("ContinuePanel/Ring/ContinueButton")->gameObject()->SetActive(true);
    RunFor(0.5);
    // The continue disc sits 60 reference units above the middle (about 40 pixels at 720 wide).
    EXPECT_TRUE(Near(Shoot("continue", kWidth / 2 + 100, kHeight / 2 - 40), green, 0.2f));

    Nav::Panel()->ChangePanel(ContentTypes::GameOverPanel, PanelTransitionType::None);
    // One reference unit is about two thirds of a pixel here. The button's middle lies 300 + 160 /
    // 2 = 380 units above the bottom, which gives the 253 pixels used below.
    RunFor(0.5);
    // "COLLECT": 300 units above the bottom, 160 high.
    EXPECT_TRUE(Near(Shoot("gameover", kWidth / 2 + 150, kHeight - 253), green, 0.2f));

    Nav::Popup()->Register(ContentTypes::UpdateRequiredPopup);
    RunFor(0.6);
    EXPECT_TRUE(Near(Shoot("update", kWidth / 2 + 100, kHeight / 2 + 183), green, 0.2f));
    // The popup is closed and given time to leave before the next is registered, so the next
    // picture does not show both.
    Nav::Popup()->Close();
    RunFor(0.6);

    // The second button is gray, so swapping the order of the two would put gray at the sampled
    // point and fail the check.
    Nav::Popup()->Register(std::make_shared<GeneralInformationPopupParams>(
        "Your progress is saved on this device.", nullptr, true,
        std::vector<CustomizableButtonParams>{{"OK", green, {}}, {"LATER", Engine::Color::gray, {}}}));
    RunFor(0.6);
    // The first of two buttons centred side by side under the title: 130 units left of the middle.
    EXPECT_TRUE(Near(Shoot("information", kWidth / 2 - 87, kHeight / 2 + 93), green, 0.2f));
    Nav::Popup()->Close();
    RunFor(0.6);

    // Opened after both popups have closed, so the dark pixel below belongs to the overlay's card
    // and not to a popup.
    Nav::Overlay()->Open(ContentTypes::NoInternetOverlay);
    StepFrames(1);
    const Engine::Color card = Shoot("nointernet", kWidth / 2, kHeight / 2 + 150);
    EXPECT_LT(std::max({card.r, card.g, card.b}), 0.2f) << "the dark card under the message";
}

} // namespace
