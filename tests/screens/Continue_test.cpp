/*
 * Checks that a rewarded video finishing late cannot revive a run the player has declined: the
 * fixture opens the continue panel on the game canvas, and the test asks for the video, declines,
 * and then raises the ad's finished event by hand.
 */
#include "ScreenTest.h"
#include "navigation/ContentTypes.h"
#include "screens/play/ContinuePanelView.h"
#include "services/ads/TovAd.h"

using namespace Game::Scripts;
using Tovane::Ads::AdFormat;
using Tovane::Ads::AdUserResult;

namespace {

class ContinueTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenGameCanvas(Tovane::Navigation::ContentTypes::ContinuePanel));
    }
};

TEST_F(ContinueTest, AVideoThatEndsAfterTheDeclineLeavesTheGameOverPanelOpen) {
    auto* panel = canvas->GetComponentInChildren<ContinuePanelView>(true);
    ASSERT_NE(panel, nullptr);
    panel->OnAdContinueButtonClicked(); // no answer yet
    panel->NoThanksButtonClicked();
    StepFrames(2);
    ASSERT_EQ(ActivePanel(), "GameOverPanel");

    // Watched is the outcome that earns the reward, so a listener left over from the first click
    // would show here as a panel change or another SecondChanceType.
    Tovane::Ads::TovAd::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
    StepFrames(2);
    EXPECT_EQ(ActivePanel(), "GameOverPanel");
    EXPECT_EQ(ContinuePanelView::SecondChanceType, "No");
}

} // namespace
