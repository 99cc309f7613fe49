/*
 * Plays the headless game through its own panels and checks what a player would meet there: the
 * continue countdown, the rewarded video, the doubled collect, the fading covers and the theme of
 * a level build. A test starts the game with or without ads, lets the ball die with or without
 * earning first, then steps frames and clicks elements by their panel path. States are reached by
 * stepping until a condition holds, within a frame limit, so a time in a test is game time at 50
 * frames a second. Session, player data, the finger and counters such as levelsGenerated come from
 * the base fixture and carry on through a test, so its steps can't be reordered.
 */
#include <set>
#include <string>

#include "RunTest.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/play/ContinuePanelView.h"
#include "screens/themes/ThemeController.h"

namespace RunTests {
namespace {

using Game::Scripts::ContinuePanelView;
using Game::Scripts::GameState;

// EarnThenDie holds the finger at this point to hit what pays. Tests that just need a death press
// at (0.5, 0.9) instead.
constexpr float kAimX = 0.5f;
constexpr float kAimY = 0.36f;
/// Frames of 0.02 s in a second.
constexpr int kSecond = 50;

/// The headless game played through its own screens, online with an ad that always loads.
class ScreensTest : public RunTest {
protected:
    // Ads are added after the start-up. A test that calls StartUp alone therefore plays with no
    // video to offer, which the covered countdown test relies on.
    void StartOnline() {
        StartUp();
        GoOnlineWithAds();
    }
    bool StateIs(GameState state) const { return Session().CurrentGameState() == state; }
    /// Shoots what is on the path until something paid, then lets go so the ball dies.
    void EarnThenDie() {
        // The limits are 2000 frames (40 s) to earn and 1500 (30 s) to die. Earning has to come
        // first, because the doubled collect needs coins from the run to pay out again.
        PlayAndPress(kAimX, kAimY);
        ASSERT_TRUE(StepUntil([this] { return !paid.empty(); }, 2000));
        finger().Release(Engine::ScriptTime::NextFrame());
        ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
    }
    static std::string TextOf(const std::string& path) {
        return Screen(path)->GetComponent<Engine::Text>()->text();
    }
    static float Alpha(const char* canvasChild) {
        // The covers hang beside the panels under the same parent, so the lookup climbs from the
        // navigation panel's transform to that parent and searches there.
        Engine::Transform* canvas = Tovane::Navigation::Nav::Panel()->transform()->parent();
        return canvas->Find(canvasChild)->gameObject()->GetComponent<Engine::Graphic>()->color().a;
    }
    /// Frames until the condition holds, at most maxFrames (then maxFrames + 1).
    int FramesUntil(const std::function<bool()>& condition, int maxFrames) {
        // The condition is tested before a frame is run, so one that already holds gives 0. With
        // maxFrames 150, one that never holds gives 151, which lies outside the bounds the callers
        // check.
        int frames = 0;
        while (!condition() && frames <= maxFrames) {
            Step(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ScreensTest, ACountdownThatRunsOutLeavesOnlyNoThanksWhichLeadsToTheGameOverPanelAndCollect) {
    StartOnline();
    EarnThenDie();
    ASSERT_TRUE(StepUntil([] { return ContinueOffered(); }, 100));
    // Kept as shown here, to prove below that the game over panel repeats the same text after the
    // choice.
    const std::string completed = TextOf("ContinuePanel/Completed");
    EXPECT_EQ(completed, "%" + std::to_string(Session().GetCompletedDistanceRatio()) + " COMPLETED");
    auto* view = Screen("ContinuePanel")->GetComponent<ContinuePanelView>();
    auto* ring = Screen("ContinuePanel/Ring/Fill")->GetComponent<Engine::Image>();

    // Ten counts of about 50 frames each (a fixed step per frame, summed in single precision): the
    // ring empties with the last.
    Step(5 * kSecond + 5);
    // 255 frames are 5.1 s, so five of the ten counts have passed even if rounding delays one by a
    // few frames. About 4.9 of 10 s remain, and the tolerance of 0.02 allows for 0.2 s.
    EXPECT_EQ(view->CountTimer(), 5);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
    ASSERT_TRUE(StepUntil([view] { return view->CountTimer() == 0; }, 5 * kSecond + 5));
    // The cover is checked one frame after the count reaches 0, which leaves the view that frame
    // to put it on.
    Step(1);
    EXPECT_FALSE(ContinueOffered()) << "covered once the count is out";
    EXPECT_TRUE(Screen("ContinuePanel/Ring/ContinueButton/Blacken")->activeSelf());
    Step(3 * kSecond);
    EXPECT_EQ(ActivePanel(), "ContinuePanel") << "the panel waits for the player";
    EXPECT_TRUE(StateIs(GameState::Prompting));

    Click("ContinuePanel/NoThanksButton");
    EXPECT_EQ(ContinuePanelView::SecondChanceType, "No");
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 5));
    EXPECT_EQ(TextOf("GameOverPanel/Completed"), completed);
    EXPECT_EQ(TextOf("GameOverPanel/Coins/Amount"), std::to_string(Data().GainedCrystals()));
    // Read after the run's coins were paid and before collecting, so that a second payment would
    // show as a difference.
    const int coins = Data().PlayerCoin();
    Collect();
    EXPECT_TRUE(StateIs(GameState::Idle));
    EXPECT_EQ(Data().PlayerCoin(), coins) << "collect pays nothing more: the coins came during the run";
}

TEST_F(ScreensTest, AContinueTakenThroughTheRewardedVideoGoesOnAndTheNextDeathEndsTheRun) {
    StartOnline();
    EarnThenDie();
    ASSERT_TRUE(StepUntil([] { return ContinueOffered(); }, 100));
    Click("ContinuePanel/Ring/ContinueButton");
    EXPECT_FALSE(ContinueOffered()) << "the countdown stops while the video plays";
    // After 200 frames (4 s) the 5 s video is still running and the panel must stay. The next wait
    // reaches to 6 s and has to see it close.
    Step(4 * kSecond);
    EXPECT_EQ(ActivePanel(), "ContinuePanel");
    ASSERT_TRUE(StepUntil([] { return ActivePanel() != "ContinuePanel"; }, 2 * kSecond)) << "a 5 s video";
    EXPECT_EQ(ContinuePanelView::SecondChanceType, "Watched");
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Playing); }, kSecond));
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameHudPanel"; }, 5));
    // The run's one continue is spent, so the next death leads straight to the game over panel. No
    // finger is pressed after the continue, and the ball dies unaided.
    EXPECT_FALSE(Session().CanContinue());

    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 5)) << "no second offer";
}

TEST_F(ScreensTest, TheDoubleCollectPaysTheRunsCoinsAgainAfterTheVideoAndReturnsToTheMenu) {
    StartOnline();
    EarnThenDie();
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "ContinuePanel"; }, 10));
    Click("ContinuePanel/NoThanksButton");
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 5));
    WaitOutInterstitial();
    auto* doubleButton = Screen("GameOverPanel/DoubleButton")->GetComponent<Engine::Button>();
    ASSERT_TRUE(doubleButton->interactable) << "coins were earned and a video is ready";
    EXPECT_EQ(TextOf("GameOverPanel/DoubleButton/Label"), "x2");
    Step(kSecond / 2);
    // Half a second into the pulse the scale is below 1. The check for exactly 1 after closing
    // would mean little without this one.
    EXPECT_LT(doubleButton->transform()->localScale().x, 1.0f) << "it pulses";

    const int gained = Data().GainedCrystals();
    const int coins = Data().PlayerCoin();
    ASSERT_GT(gained, 0);
    Click("GameOverPanel/DoubleButton");
    EXPECT_FALSE(doubleButton->interactable);
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "MainMenuPanel"; }, 6 * kSecond));
    // The balance already holds the run's coins once, so doubling adds them one more time: with
    // 100 coins of which 40 were gained, the result is 140, not 180.
    EXPECT_EQ(Data().PlayerCoin(), coins + gained);
    EXPECT_EQ(doubleButton->transform()->localScale(), glm::vec3(1.0f)) << "the pulse stops on close";
    EXPECT_TRUE(StateIs(GameState::Idle));
}

TEST_F(ScreensTest, WithoutAVideoTheCountdownStandsStillAndTheDoubleCollectIsCovered) {
    StartUp();
    EarnThenDie();
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "ContinuePanel"; }, 10));
    Step(3 * kSecond);
    // Three seconds would have taken the count from 10 to about 7 if it ran. Without a video it
    // doesn't start.
    EXPECT_EQ(Screen("ContinuePanel")->GetComponent<ContinuePanelView>()->CountTimer(), 10);
    EXPECT_FALSE(ContinueOffered());
    Click("ContinuePanel/NoThanksButton");
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 5));
    EXPECT_FALSE(Screen("GameOverPanel/DoubleButton")->GetComponent<Engine::Button>()->interactable);
    EXPECT_TRUE(Screen("GameOverPanel/DoubleButton/Blacken")->activeSelf());
}

TEST_F(ScreensTest, TheBlackCoverAndTheFrozenLevelFadeAsTheMenuComesAndGoes) {
    StartUp();
    // The second island in place: the cover fades from black over 2 s onto the frozen level.
    // (It starts a few frames before the last island of the build.)
    ASSERT_LT(Alpha("Blacken"), 1);
    EXPECT_EQ(Alpha("Blur"), 1);
    // The start-up returns a few frames into the fade, so between 90 and 100 of its 100 frames
    // should be left.
    const int uncovered = FramesUntil([] { return Alpha("Blacken") == 0; }, 3 * kSecond);
    EXPECT_LE(uncovered, 2 * kSecond);
    EXPECT_GE(uncovered, 2 * kSecond - 10);

    // Leaving the menu: the frozen picture fades out over 3 s while the run starts.
    TapToPlay();
    const int thawed = FramesUntil([] { return Alpha("Blur") == 0; }, 4 * kSecond);
    EXPECT_NEAR(thawed, 3 * kSecond, 4);

    // A death freezes the level again behind the panel; collecting covers it black at once and
    // the rebuild happens behind the cover, which then fades out over 2 s.
    finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.9f));
    ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
    finger().Release(Engine::ScriptTime::NextFrame());
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "ContinuePanel"; }, 10));
    ASSERT_TRUE(StepUntil([] { return Alpha("Blur") == 1; }, kSecond));
    Click("ContinuePanel/NoThanksButton");
    ASSERT_TRUE(StepUntil([] { return ActivePanel() == "GameOverPanel"; }, 5));
    Step(kSecond);
    Click("GameOverPanel/CollectButton");
    EXPECT_GT(Alpha("Blacken"), 0.95f);
    // The start-up made the first build, so a count of 2 marks the rebuild. The fade is measured
    // from there, with 10 frames of play either way.
    ASSERT_TRUE(StepUntil([this] { return levelsGenerated == 2; }, 200));
    EXPECT_NEAR(FramesUntil([] { return Alpha("Blacken") == 0; }, 3 * kSecond), 2 * kSecond, 10);
}

TEST_F(ScreensTest, EveryLevelBuildAppliesTheThemeItsSeedPicksWithItsFog) {
    StartUp();
    auto* themes = Engine::Scene::FindObjectOfType<Game::Scripts::ThemeController>(true);
    ASSERT_NE(themes, nullptr);
    std::set<const Game::Scripts::Theme*> seen;
    // A pass checks the theme of the current build and then causes the next one. From a first
    // level L the checked builds are for L, L + 13, L + 26 and L + 39.
    for (int build = 1; build <= 4; ++build) {
        const Game::Scripts::Theme* theme = themes->CurrentTheme();
        ASSERT_NE(theme, nullptr) << "build " << build;
        seen.insert(theme);
        const Game::Scripts::GlobalFogSettings& fog = theme->FogSettings();
        EXPECT_EQ(Engine::RenderSettings::fog, fog.Enabled);
        EXPECT_EQ(Engine::RenderSettings::fogColor, fog.FogColor);
        // The two fog modes with a shader keyword are checked for it. For another mode the render
        // settings above are the whole check.
        if (fog.TovaneFogMode == Game::Scripts::TovaneFogMode::Color) {
            EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("tovane_fog_globalcolor"));
        } else if (fog.TovaneFogMode == Game::Scripts::TovaneFogMode::Gradient) {
            EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("tovane_fog_globalgradient"));
        }
        // The next level: the stored level moves on and the game over rebuilds for it.
        Data().SetPlayerLevel(Data().PlayerLevel() + 13);
        TapToPlay();
        finger().Press(Engine::ScriptTime::NextFrame(), At(0.5f, 0.9f));
        ASSERT_TRUE(StepUntil([this] { return StateIs(GameState::Prompting); }, 1500));
        finger().Release(Engine::ScriptTime::NextFrame());
        ASSERT_TRUE(StepUntil([] { return ActivePanel() == "ContinuePanel"; }, 10));
        Click("ContinuePanel/NoThanksButton");
        Collect();
        // The next pass reads the current theme at once, so it must not begin before the new build
        // is counted.
        ASSERT_TRUE(StepUntil([this, build] { return levelsGenerated == build + 1; }, 200));
    }
    // Themes are compared by address, so two levels that share a theme count once. Two distinct
    // ones among the four builds are enough.
    EXPECT_GT(seen.size(), 1u) << "levels far apart have different themes";
}

} // namespace
} // namespace RunTests
