/*
 * Checks the black cover and the frozen, blurred picture of the level that lie behind the panels.
 * Panel openings and closings and the generator's island events drive the behaviour, and the tests
 * then step simulated time and read the alpha of both images, the camera's state and two event
 * counters. Opening the main menu covers the screen at once, but the picture is taken only when
 * the second island is reported. Closing gives the camera its mask back and fades the picture out,
 * at a speed that depends on the panel.
 */
#include <memory>

#include "ScreenTest.h"
#include "navigation/ContentTypes.h"
#include "navigation/PanelManager.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "screens/presentation/BlurBehaviour.h"
#include "support/NavigationDemo.h"

using namespace Game::Scripts;

namespace {

class BlurTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        navigation = std::make_unique<TestSupport::NavigationDemo>();
        UseWrittenAssets();
        generator = SpawnGame();
        // Both images start inactive and fully transparent, and the behaviour refers to them by
        // path. The mask 1793 is the value that later tests expect back once the camera draws
        // again.
        Engine::GameObject* root = Spawn("Backdrop", R"({"objects": [{"name": "Backdrop", "children": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"cullingMask": 1793}}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Blur", "active": false, "components": [{"type": "RawImage", "fields": {"color": [1, 1, 1, 0]}}]},
              {"name": "Blacken", "active": false, "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0]}}]}]},
            {"name": "Presentation", "components": [{"type": "BlurBehaviour", "fields": {
              "BlurImage": "Canvas/Blur", "BlackenImage": "Canvas/Blacken"}}]}]}]})");
        blur = root->GetComponentInChildren<BlurBehaviour>();
        camera = root->GetComponentInChildren<Engine::Camera>();
        // Both events belong to the class and not to one object, so they are reached without the
        // blur pointer.
        BlurBehaviour::PostFadeToBlack.Add([this] { ++postFadeToBlack; });
        BlurBehaviour::PrepareBlurCompleted.Add([this] { ++prepared; });
        // After this frame the first test expects both images active and the render texture in
        // place.
        StepFrames(1);
    }

    // 1 hides the screen completely and 0 leaves it uncovered.
    float Cover() const { return blur->BlackenImage->color().a; }
    float Frozen() const { return blur->BlurImage->color().a; }
    // Raises the generator's event by hand, so a level's progress can be played without building
    // islands.
    void Spawned(int count) {
        LevelGenerationParams params;
        params.SpawnedIslandCount = count;
        generator->IslandSpawned.Raise(params);
    }
    /// The main menu over a freshly built level: black, then the frozen level.
    void ShowMenu() {
        blur->OnPanelOpening("MainMenuPanel");
        Spawned(1);
        Spawned(2);
        // Outlasts the two-second fade and the few frames before it, so tests begin with the cover
        // at 0 and the picture at 1.
        RunFor(2.2);
    }

    std::unique_ptr<TestSupport::NavigationDemo> navigation;
    BlurBehaviour* blur = nullptr;
    Engine::Camera* camera = nullptr;
    int postFadeToBlack = 0;
    int prepared = 0;
};

TEST_F(BlurTest, TheSecondIslandOfALevelFadesTheBlackCoverOutOverTwoSecondsOntoTheFrozenLevel) {
    EXPECT_TRUE(blur->BlurImage->gameObject()->activeInHierarchy());
    EXPECT_TRUE(blur->BlackenImage->gameObject()->activeInHierarchy());
    ASSERT_NE(blur->RenderTexture(), nullptr);
    EXPECT_EQ(blur->RenderTexture()->width(), 720);
    EXPECT_EQ(blur->RenderTexture()->depth(), 32);

    blur->OnPanelOpening("MainMenuPanel");
    EXPECT_EQ(Cover(), 1) << "at once";
    // The first island is not enough: a full second later the cover is still solid.
    Spawned(1);
    RunFor(1);
    EXPECT_EQ(Cover(), 1);
    EXPECT_EQ(postFadeToBlack, 0);

    Spawned(2);
    // Taking the picture spreads over a few frames, so its results are read after three.
    StepFrames(3);
    EXPECT_EQ(postFadeToBlack, 1);
    EXPECT_EQ(Frozen(), 1) << "the frozen picture shows at once";
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(camera->cullingMask, 0) << "the camera draws nothing behind the frozen picture";
    EXPECT_EQ(blur->BlurImage->texture.get(), blur->RenderTexture());
    // Nothing of the capture stays behind on the camera: it has no target texture, and its blur
    // effect is off.
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_FALSE(camera->GetComponent<Engine::BlurEffect>()->enabled());
    RunFor(1);
    EXPECT_GT(Cover(), 0);
    EXPECT_LT(Cover(), 1);
    // Together with the second above this makes 2.05 seconds, just past the end of the fade.
    RunFor(1.05);
    EXPECT_EQ(Cover(), 0) << "two seconds after the fade began";
}

TEST_F(BlurTest, ThePanelManagersOpeningAndClosingOfTheMainMenuCoverAndUncoverTheLevel) {
    using namespace Tovane::Navigation;
    // Goes through the panel manager instead of calling the handlers directly, so this also checks
    // that the behaviour listens to it.
    navigation->panels().Open(ContentTypes::MainMenuPanel, PanelTransitionType::None);
    EXPECT_EQ(Cover(), 1);
    // A reported count of 2 is enough by itself, without an earlier event for the first island.
    Spawned(2);
    RunFor(2.2);
    EXPECT_EQ(Frozen(), 1);
    navigation->panels().Close();
    EXPECT_EQ(camera->cullingMask, 1793);
    RunFor(3.1);
    EXPECT_EQ(Frozen(), 0);
}

TEST_F(BlurTest, ALevelOfOneIslandNeverFadesInFromBlack) {
    blur->OnPanelOpening("MainMenuPanel");
    Spawned(1);
    RunFor(5);
    EXPECT_EQ(Cover(), 1);
    EXPECT_EQ(postFadeToBlack, 0);
    EXPECT_EQ(prepared, 0);
}

TEST_F(BlurTest, LeavingTheMenuFadesTheFrozenPictureOutOverThreeSecondsAndTheCameraDrawsAgain) {
    ShowMenu();
    blur->OnPanelClosing("MainMenuPanel");
    EXPECT_EQ(camera->cullingMask, 1793) << "at once";
    RunFor(2.9);
    EXPECT_GT(Frozen(), 0);
    // 2.9 + 0.15 = 3.05 seconds, so the two checks enclose the three-second end.
    RunFor(0.15);
    EXPECT_EQ(Frozen(), 0);
}

TEST_F(BlurTest, CollectingCoversTheScreenBlackAtOnceAndHidesTheBlurInATenthOfASecond) {
    ShowMenu();
    blur->OnPanelClosing("MainMenuPanel");
    RunFor(3.1);

    // No island is awaited for this panel. The picture is taken straight away, which raises the
    // counter from the 1 left by ShowMenu to 2.
    blur->OnPanelOpening("GameOverPanel");
    EXPECT_EQ(Cover(), 1);
    StepFrames(3);
    EXPECT_EQ(postFadeToBlack, 2);
    EXPECT_EQ(Frozen(), 1);
    RunFor(1.05);
    EXPECT_EQ(Cover(), 0) << "the cover fades out over a second onto the frozen level";

    blur->OnPanelClosing("GameOverPanel");
    EXPECT_EQ(Cover(), 1) << "the rebuild happens behind the black cover";
    // Part of the picture is left after three frames and none after six, which encloses the tenth
    // of a second. The black cover stays at 1 throughout.
    StepFrames(3);
    EXPECT_GT(Frozen(), 0);
    StepFrames(3);
    EXPECT_EQ(Frozen(), 0);
    EXPECT_EQ(Cover(), 1);
}

TEST_F(BlurTest, ATakenContinueHidesTheBlurLikeThePlayersMoveBackAndADeclinedOneLeavesIt) {
    ShowMenu();
    // False means the offer was declined, so the picture is still fully there a second later.
    blur->OnContinuePanelClosed(false);
    RunFor(1);
    EXPECT_EQ(Frozen(), 1);
    blur->OnContinuePanelClosed(true);
    // The picture is still visible at 0.7 seconds and gone at 0.8, so this fade is much shorter
    // than the three seconds after the main menu.
    RunFor(0.7);
    EXPECT_GT(Frozen(), 0);
    RunFor(0.1);
    EXPECT_EQ(Frozen(), 0);
}

TEST_F(BlurTest, ASecondPrepareWhileOneRunsIsRefused) {
    blur->OnPanelOpening("MainMenuPanel");
    Spawned(2);
    // Arrives while the first preparation is still running. Both counters end at 1, so the second
    // request neither restarts the work nor waits for its turn.
    blur->OnPanelOpening("ContinuePanel");
    RunFor(3);
    EXPECT_EQ(postFadeToBlack, 1);
    EXPECT_EQ(prepared, 1);
}

} // namespace
