/*
 * Checks that a rewarded video finishing after the plain collect neither pays nor navigates: the
 * fixture sets known balances and opens the game over panel, and the test raises the ad event once
 * the player has moved on.
 */
#include "ScreenTest.h"
#include "core/data/PlayerData.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "screens/play/GameOverPanelView.h"
#include "services/ads/TovAd.h"

using namespace Game::Scripts;
using Tovane::Ads::AdFormat;
using Tovane::Ads::AdUserResult;
using Tovane::Navigation::Nav;
using Tovane::Navigation::PanelTransitionType;

namespace {

class GameOverTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        PlayerData::Instance().SetGainedCrystals(40);
        PlayerData::Instance().SetPlayerCoin(100);
        ASSERT_NO_FATAL_FAILURE(OpenGameCanvas(Tovane::Navigation::ContentTypes::GameOverPanel));
    }
};

TEST_F(GameOverTest, AVideoThatEndsAfterTheCollectPaysNothingAndChangesNoPanel) {
    auto* panel = canvas->GetComponentInChildren<GameOverPanelView>(true);
    ASSERT_NE(panel, nullptr);
    panel->OnDoubleCollectButtonClicked(); // no answer yet
    panel->OnCollectButtonClicked();
    // Leaves time for the collect to bring up the main menu.
    StepFrames(30);
    ASSERT_EQ(ActivePanel(), "MainMenuPanel");
    // Moves on from the menu, because a late second change to the main menu would go unnoticed
    // while it is already open.
    Nav::Panel()->ChangePanel(Tovane::Navigation::ContentTypes::GameHudPanel, PanelTransitionType::None);
    StepFrames(2);

    Tovane::Ads::TovAd::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
    StepFrames(2);
    // Still the 100 from SetUp: none of the 40 gained crystals is added.
    EXPECT_EQ(PlayerData::Instance().PlayerCoin(), 100);
    EXPECT_EQ(ActivePanel(), "GameHudPanel");
}

} // namespace
