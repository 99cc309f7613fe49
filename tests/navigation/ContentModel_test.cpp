/*
 * Checks the rules of opening and closing content: the order of events and callbacks, what failed
 * lookups leave behind, actions put off until after a close, and the back button. What must happen
 * inside a call is asserted right after it, and what comes later only after frames have been
 * stepped. Manager events, view events and params callbacks can write into one shared log, so
 * their order across all three is compared as a single list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavigationTest.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace NavigationTests {
namespace {

class ContentModelTest : public NavigationTest {};

TEST_F(ContentModelTest, OpeningAndClosingRaiseTheManagerAndViewEventsInOrder) {
    std::vector<std::string> log;
    ManagerRecorder recorder(panels(), log);
    auto* view = &demo->Panel(ContentTypes::MainMenuPanel);
    view->Opening.Add([&] { log.push_back("view Opening"); });
    view->Opened.Add([&] { log.push_back("view Opened"); });
    view->Closed.Add([&](bool success) {
        log.push_back(std::string("view Closed ") + (success ? "true" : "false"));
        // The view's Closed comes while the manager still holds the view as active. The manager's
        // own Closed comes later, once ActiveView is empty, so only its subscribers may count on
        // an idle manager.
        log.push_back("manager idle: " + std::string(panels().ActiveView ? "no" : "yes"));
    });
    // The callbacks travel with the params of this one opening and come last in each sequence,
    // after the manager's Opened or Closed.
    auto params = std::make_shared<PanelParams>(ContentTypes::MainMenuPanel, PanelTransitionType::None);
    params->OpenCallback = [&] { log.push_back("OpenCallback"); };
    params->CloseCallback = [&](bool success) {
        log.push_back(std::string("CloseCallback ") + (success ? "true" : "false"));
    };

    EXPECT_EQ(panels().Open(params), view);
    EXPECT_EQ(log, (std::vector<std::string>{"Opening MainMenuPanel", "ActiveViewChanged MainMenuPanel",
                                             "view Opening", "view Opened", "Opened MainMenuPanel",
                                             "OpenCallback"}));
    EXPECT_TRUE(console.Contains("[ContentManagerBase] : Content Opened: MainMenuPanel"));
    log.clear();

    // Without a transition the whole close runs inside the call, so no frame is stepped before the
    // log is compared. A plain Close() reports false both to the view's event and to
    // CloseCallback.
    panels().Close();
    EXPECT_EQ(log, (std::vector<std::string>{"Closing MainMenuPanel", "view Closed false", "manager idle: no",
                                             "Closed MainMenuPanel", "CloseCallback false"}));
    EXPECT_FALSE(panels().ActiveView);
    EXPECT_FALSE(Shown(ContentTypes::MainMenuPanel));
    EXPECT_EQ(panels().PreviousPanelView.get(), view);
}

TEST_F(ContentModelTest, ASubscriberOfClosedFindsTheManagerIdleAndMayOpenTheNextContent) {
    OpenMainMenu();
    bool idle = false;
    panels().Closed.Add([&](const std::string&) {
        idle = !panels().ActiveView;
        // Opening from inside the handler works because ActiveView is already empty; an Open
        // without a transition is refused while another panel is active.
        panels().Open(ContentTypes::GameHudPanel, PanelTransitionType::None);
    });
    panels().Close();
    EXPECT_TRUE(idle);
    EXPECT_EQ(Active(panels()), ContentTypes::GameHudPanel);
}

TEST_F(ContentModelTest, ContentThatDoesNotExistLogsAnErrorAndChangesNothing) {
    OpenMainMenu();
    std::vector<std::string> log;
    ManagerRecorder recorder(panels(), log);
    // Both recorders share the log, so an event raised by the failed overlay openings would show
    // up in the final comparison too.
    ManagerRecorder overlayRecorder(overlays(), log);

    EXPECT_EQ(overlays().Open("NoSuchOverlay"), nullptr);
    EXPECT_EQ(overlays().Initialize(nullptr), nullptr);
    panels().ChangePanel("NoSuchPanel", PanelTransitionType::None);
    // A change opens its panel one fixed step after the close, so frames must pass before the
    // outcome of the opening half can be seen.
    StepFrames(3);

    EXPECT_TRUE(console.Contains("[ContentManagerBase] : Content Definition could NOT be found!"));
    EXPECT_TRUE(console.Contains("[ContentManagerBase] : Content Params could NOT be found!"));
    EXPECT_FALSE(overlays().ActiveView);
    // The outgoing panel closes; the change then opens nothing and leaves the manager idle.
    EXPECT_EQ(log, (std::vector<std::string>{"Closing MainMenuPanel", "Closed MainMenuPanel"}));
    EXPECT_FALSE(panels().ActiveView);
    // A change holds popups back while it runs, and must release them even when it ends with
    // nothing opened.
    EXPECT_TRUE(popups().ShouldOpenPopup);
}

TEST_F(ContentModelTest, GetDefinitionFindsTheViewByItsClass) {
    EXPECT_EQ(overlays().GetDefinition<TestSupport::DemoOverlayView>(),
              demo->Get<TestSupport::DemoOverlayView>(ContentTypes::LoadingOverlay));
    // A class that no overlay has gives null, whereas an unknown name given to GetPanelView
    // throws.
    EXPECT_EQ(overlays().GetDefinition<TestSupport::DemoPanelView>(), nullptr);
    EXPECT_THROW(panels().AddDefinition(ContentTypes::MainMenuPanel, nullptr), std::invalid_argument);
    EXPECT_THROW(panels().GetPanelView("NoSuchPanel"), std::out_of_range);
}

TEST_F(ContentModelTest, CloseAndDoRunsAtOnceWhenIdleAndOneFixedStepAfterTheCloseOtherwise) {
    int ran = 0;
    panels().CloseAndDo([&] { ++ran; });
    EXPECT_EQ(ran, 1);

    OpenMainMenu();
    // -1 stands for "not yet", as the recorded real times are not negative.
    double closedAt = -1, ranAt = -1;
    panels().Closed.Add([&](const std::string&) { closedAt = Engine::Time::realtimeSinceStartup; });
    panels().CloseAndDo([&] { ranAt = Engine::Time::realtimeSinceStartup; });
    EXPECT_GE(closedAt, 0.0);
    EXPECT_LT(ranAt, 0.0); // never in the same call
    StepFrames(3);
    // The lower bound allows for rounding. The upper one leaves two frames of slack, because the
    // action can only run when a frame comes round.
    EXPECT_GE(ranAt - closedAt, Engine::Time::fixedDeltaTime - 1e-6);
    EXPECT_LE(ranAt - closedAt, Engine::Time::fixedDeltaTime + 2 * frameDelta);
}

TEST_F(ContentModelTest, TwoCloseAndDoCallsDuringOneCloseKeepOnlyTheSecondAction) {
    popups().Open(ContentTypes::GeneralInfoPopup);
    RunFor(0.5);
    std::vector<std::string> ran;
    popups().CloseAndDo([&] { ran.push_back("first"); });
    popups().CloseAndDo([&] { ran.push_back("second"); }); // the closing animation still runs
    RunFor(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

// The device back button.
TEST_F(ContentModelTest, BackOnAnotherPanelGoesToTheMainMenuWithoutATransition) {
    panels().Open(ContentTypes::GameHudPanel, PanelTransitionType::None);
    Nav::HandleEscapeButton();
    EXPECT_FALSE(panels().ActiveView); // the HUD closed at once
    // The main menu opens a fixed step after the HUD has closed, so it is not there yet when the
    // call returns.
    StepFrames(2);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    EXPECT_FALSE(Engine::Application::quitRequested());
}

TEST_F(ContentModelTest, BackTwiceOnTheMainMenuQuitsOnlyWithinOneSecond) {
    OpenMainMenu();
    Nav::HandleEscapeButton();
    RunFor(1.5);
    // This press comes 1.5 s after the first, too late to quit, and so counts as a new first
    // press. The next one follows it by 0.5 s, within the second allowed, and quits.
    Nav::HandleEscapeButton();
    EXPECT_FALSE(Engine::Application::quitRequested());
    RunFor(0.5);
    Nav::HandleEscapeButton();
    EXPECT_TRUE(Engine::Application::quitRequested());
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
}

TEST_F(ContentModelTest, BackClosesAPopupWithACloseButtonAndStillActsOnThePanel) {
    panels().Open(ContentTypes::GameHudPanel, PanelTransitionType::None);
    popups().Register(ContentTypes::GeneralInfoPopup);
    RunFor(0.5); // opened, close button shown
    ASSERT_EQ(Active(popups()), ContentTypes::GeneralInfoPopup);

    // One press does both jobs: it closes the popup and sends the HUD back to the main menu.
    Nav::HandleEscapeButton();
    RunFor(0.5);
    EXPECT_FALSE(popups().ActiveView);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
}

TEST_F(ContentModelTest, NavFindsTheManagersAndForgetsADestroyedOne) {
    EXPECT_EQ(Nav::Panel(), &panels());
    EXPECT_EQ(Nav::Popup(), &popups());
    EXPECT_EQ(Nav::Overlay(), &overlays());
    // The object is gone when this call returns, so Nav must already answer null instead of a
    // dangling pointer.
    Engine::Object::DestroyImmediate(&overlays());
    EXPECT_EQ(Nav::Overlay(), nullptr);
}

} // namespace
} // namespace NavigationTests
