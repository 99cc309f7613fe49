/*
 * Drives the navigation demo through its buttons and checks which clicks get through while panels
 * change or a popup is open. The fixture counts the clicks that reach PlayButton and MenuButton,
 * apart from the navigation those clicks set off, so a blocked click shows as a count that did not
 * move. A test picks how the current panel leaves, clicks, and then lets time run for the
 * transition.
 */
#include <string>

#include <gtest/gtest.h>

#include "NavigationTest.h"
#include "platform/ui/Button.h"

namespace NavigationTests {
namespace {

class ClicksTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        OpenMainMenu();
        demo->Get<Engine::Button>("PlayButton")->onClick.AddListener([this] { ++plays; });
        demo->Get<Engine::Button>("MenuButton")->onClick.AddListener([this] { ++menus; });
    }
    // The type is kept on the panel's view, so it has to be set before the click that leaves that
    // panel.
    void LeaveBy(const char* panel, PanelTransitionType type) {
        demo->Panel(panel).NextPanelTransition = type;
    }

    int plays = 0;
    int menus = 0;
};

TEST_F(ClicksTest, TheDemoIsClickedThroughByItsButtons) {
    LeaveBy(ContentTypes::MainMenuPanel, PanelTransitionType::Slide);
    LeaveBy(ContentTypes::GameHudPanel, PanelTransitionType::Crossfade);
    Click("PlayButton");
    RunFor(1.0);
    EXPECT_EQ(Active(panels()), ContentTypes::GameHudPanel);

    popups().Register(ContentTypes::GeneralInfoPopup);
    RunFor(0.5);
    bool success = false;
    popups().Closed.Add([&](const std::string&) { success = true; });
    Click("OkButton");
    RunFor(0.5);
    EXPECT_TRUE(success);
    EXPECT_FALSE(popups().ActiveView);

    Click("MenuButton");
    RunFor(1.0);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(ClicksTest, DuringACrossfadeTheCoverTakesEveryClick) {
    LeaveBy(ContentTypes::MainMenuPanel, PanelTransitionType::Crossfade);
    Click("PlayButton");
    RunFor(0.1); // the main menu is still active, under the cover fading in
    Click("PlayButton");
    EXPECT_EQ(plays, 1);
    RunFor(0.4); // the HUD has come in under the cover
    ASSERT_EQ(Active(panels()), ContentTypes::GameHudPanel);
    Click("MenuButton");
    EXPECT_EQ(menus, 0);
    // A crossfade takes about 0.6 s in all; with 0.1, 0.4 and now 0.5 s run, the cover is gone and
    // the same click counts.
    RunFor(0.5);
    Click("MenuButton");
    EXPECT_EQ(menus, 1);
}

TEST_F(ClicksTest, DuringASlideAClickReachesNothingOfThePanelGoingOut) {
    LeaveBy(ContentTypes::MainMenuPanel, PanelTransitionType::Slide);
    Click("PlayButton");
    Click("PlayButton"); // where the main menu's button was, as the HUD slides in
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Active(panels()), ContentTypes::GameHudPanel);
}

TEST_F(ClicksTest, APopupKeepsClicksFromThePanelBehindIt) {
    popups().Register(ContentTypes::GeneralInfoPopup);
    RunFor(0.5);
    Click("PlayButton");
    EXPECT_EQ(plays, 0);
    Click("OkButton");
    RunFor(0.5);
    Click("PlayButton");
    EXPECT_EQ(plays, 1);
}

} // namespace
} // namespace NavigationTests
