/*
 * Checks that one overlay is open at a time and that the background behind it comes, blocks clicks
 * and goes with it. The background is a single image shared by the overlays, so each opening has
 * to set its alpha afresh. The tests open and close overlays directly or by button, then look at
 * the manager, the objects shown and the log.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "NavigationTest.h"
#include "platform/ui/Image.h"

namespace NavigationTests {
namespace {

class OverlaysTest : public NavigationTest {};

TEST_F(OverlaysTest, ASecondOverlayIsRefusedWhileOneIsOpen) {
    ASSERT_NE(overlays().Open(ContentTypes::NoInternetOverlay), nullptr);
    // A refused opening returns null and leaves the first overlay as it was; it is not queued for
    // later.
    EXPECT_EQ(overlays().Open(ContentTypes::LoadingOverlay), nullptr);
    EXPECT_TRUE(console.Contains("[ContentManagerBase] : Can NOT open LoadingOverlay overlay because "
                                 "NoInternetOverlay is ALREADY active!"));
    EXPECT_EQ(Active(overlays()), ContentTypes::NoInternetOverlay);
    EXPECT_FALSE(Shown(ContentTypes::LoadingOverlay));
}

TEST_F(OverlaysTest, ItsCloseButtonClosesItAndTheBackgroundGoesWithIt) {
    overlays().Open(ContentTypes::NoInternetOverlay);
    StepFrames(1);
    EXPECT_TRUE(Shown("OverlayBackground"));
    EXPECT_TRUE(Shown("NoInternetOverlay/CloseButton"));
    Click("NoInternetOverlay/CloseButton");
    EXPECT_FALSE(overlays().ActiveView);
    EXPECT_FALSE(Shown(ContentTypes::NoInternetOverlay));
    EXPECT_FALSE(Shown("OverlayBackground"));
    EXPECT_EQ(overlays().PreviousOverlayView.get(), demo->Get<OverlayView>(ContentTypes::NoInternetOverlay));
    // These debug lines rely on the fixture having switched IsDebugModeOn on.
    EXPECT_TRUE(console.Contains("[DEBUG] [ContentManagerBase] : Opening Overlay: NoInternetOverlay"));
    EXPECT_TRUE(console.Contains("[DEBUG] [ContentManagerBase] : Closing Overlay: NoInternetOverlay"));
    EXPECT_TRUE(console.Contains("[DEBUG] [ContentManagerBase] : Overlay Closed: NoInternetOverlay"));
}

TEST_F(OverlaysTest, ATransparentBackgroundStillBlocksAndTheNextOneIsDimmedAgain) {
    auto& background = *demo->Get<Engine::Image>("OverlayBackground");
    // Read before an overlay opens, because the transparent opening below overwrites the alpha
    // with 0.
    const float authored = background.color().a;
    OpenMainMenu();
    int plays = 0;
    demo->Get<Engine::Button>("PlayButton")->onClick.AddListener([&] { ++plays; });

    overlays().Open(std::make_shared<OverlayParams>(ContentTypes::LoadingOverlay, false, false));
    EXPECT_TRUE(Shown("OverlayBackground"));
    // Only the alpha is 0; the object stays active and so still catches the click.
    EXPECT_EQ(background.color().a, 0.0f);
    Click("PlayButton");
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);

    overlays().Close();
    overlays().Open(ContentTypes::LoadingOverlay);
    EXPECT_EQ(background.color().a, authored);
    Click("PlayButton");
    EXPECT_EQ(plays, 0);

    overlays().Close();
    Click("PlayButton");
    // Exactly 1 shows that the two blocked clicks were dropped, not held back and delivered after
    // the close.
    EXPECT_EQ(plays, 1);
}

} // namespace
} // namespace NavigationTests
