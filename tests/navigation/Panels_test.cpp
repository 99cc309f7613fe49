/*
 * Checks how panels open, close and replace one another under each transition type, and what
 * happens when a new request interrupts a running one. Timings are taken from the manager's Opened
 * and Closed events in real time, while panel positions and the fade cover show what is on screen.
 * A change closes the active panel first and opens the next one afterwards, with popups held back
 * in between. After each scenario the tests look for leftovers: a cover still up, a panel stuck
 * partway, or popups still held back.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavigationTest.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace NavigationTests {
namespace {

using Type = PanelTransitionType;

// Labels a case in failure traces; a value other than Slide or Crossfade reads as "None".
const char* Name(Type type) {
    return type == Type::Slide ? "Slide" : type == Type::Crossfade ? "Crossfade" : "None";
}

class PanelsTest : public NavigationTest {
protected:
    /// Real seconds since the test's reference point.
    double Since(double start) const { return Engine::Time::realtimeSinceStartup - start; }
    // The offset from the panel's proper place: 0 when it is in place, 1200 once it has slid out.
    float PanelY(const char* panel) { return demo->Get<Engine::RectTransform>(panel)->anchoredPosition.y; }
    Engine::Image& Cover() { return *demo->Get<Engine::Image>("FadeCover"); }
    /// Records the real time of the first Opened and Closed of each content type, from now.
    void RecordTimes() {
        // The listeners stay on the manager until they are cleared, so a caller that records again
        // must first clear both events. It must also empty both maps, since a type already present
        // keeps its earlier time.
        start = Engine::Time::realtimeSinceStartup;
        panels().Opened.Add([this](const std::string& type) {
            if (!openedAt.contains(type)) openedAt[type] = Since(start);
        });
        panels().Closed.Add([this](const std::string& type) {
            if (!closedAt.contains(type)) closedAt[type] = Since(start);
        });
    }

    double start = 0;
    // A missing key means that the event has not been raised since recording began.
    std::map<std::string, double> openedAt;
    std::map<std::string, double> closedAt;
};

TEST_F(PanelsTest, OpeningFromIdleReportsOpenedWhenItsTransitionSaysSo) {
    struct Case {
        Type type;
        double openedAfter;
    };
    // Without a transition, Opened comes inside the call. A slide reports one fixed step later, as
    // it starts, and a crossfade after 0.3 s of covering and 0.3 s of uncovering.
    for (Case c : {Case{Type::None, 0.0}, Case{Type::Slide, 0.02}, Case{Type::Crossfade, 0.6}}) {
        SCOPED_TRACE(Name(c.type));
        openedAt.clear();
        RecordTimes();
        panels().Open(ContentTypes::GameHudPanel, c.type);
        EXPECT_EQ(Active(panels()), ContentTypes::GameHudPanel);
        RunFor(1.0);
        // Must come before the lookup: operator[] would insert 0.0 for a missing type, and that
        // would pass as the time expected without a transition.
        ASSERT_TRUE(openedAt.contains(ContentTypes::GameHudPanel));
        EXPECT_NEAR(openedAt[ContentTypes::GameHudPanel], c.openedAfter, 0.025);
        EXPECT_FALSE(Cover().gameObject()->activeSelf());
        EXPECT_EQ(PanelY(ContentTypes::GameHudPanel), 0.0f);
        EXPECT_TRUE(popups().ShouldOpenPopup);
        panels().Close();
        // Lets the close finish so that the next case starts from idle.
        RunFor(1.0);
        panels().Opened.Clear();
        panels().Closed.Clear();
    }
}

// Every closing row (the outgoing panel's own type against the incoming one's) with the incoming
// opening, in real time while the game's time stands still.
TEST_F(PanelsTest, EveryTransitionRowRunsInRealTimeWithItsTimings) {
    // One pairing of the outgoing panel's type with the incoming one's. Times are seconds from the
    // ChangePanel call.
    struct Row {
        Type own;
        Type next;
        double closedAfter;
        double openedAfter;
        bool slidOut;
        bool coverOpaqueAtClose;
    };
    // A crossfade on either side closes the old panel under the full cover at 0.30 s. Otherwise a
    // slide closes at 0.02 s, as it starts, and no transition closes at once. The new panel then
    // opens one fixed step later, or 0.30 s later for a crossfade: Crossfade to Slide gives 0.30 +
    // 0.02 = 0.32. The old panel slides out only when its own type is Slide and the next is not
    // Crossfade.
    const Row rows[] = {
        {Type::Slide, Type::Slide, 0.02, 0.04, true, false},
        {Type::Slide, Type::Crossfade, 0.30, 0.60, false, true},
        {Type::Slide, Type::None, 0.02, 0.04, true, false},
        {Type::Crossfade, Type::Slide, 0.30, 0.32, false, true},
        {Type::Crossfade, Type::Crossfade, 0.30, 0.60, false, true},
        {Type::Crossfade, Type::None, 0.30, 0.32, false, true},
        {Type::None, Type::Slide, 0.00, 0.02, false, false},
        {Type::None, Type::Crossfade, 0.30, 0.60, false, true},
        {Type::None, Type::None, 0.00, 0.02, false, false},
    };
    // With scaled time stopped, a transition that waited on it would never finish.
    Engine::Time::timeScale = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.own)) + " to " + Name(row.next));
        panels().Open(ContentTypes::MainMenuPanel, row.own);
        // Long enough for the longest opening, so the menu's own Opened is past before recording
        // starts.
        RunFor(1.5);
        ASSERT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
        openedAt.clear();
        closedAt.clear();
        RecordTimes();
        bool coverOpaque = false;
        // The cover has to be sampled inside Closed, because by the end of the row it has been
        // lifted again.
        auto handle = panels().Closed.Add([&](const std::string&) {
            coverOpaque = Cover().gameObject()->activeSelf() && Cover().color().a == 1.0f;
        });

        panels().ChangePanel(ContentTypes::GameHudPanel, row.next);
        EXPECT_FALSE(popups().ShouldOpenPopup);
        RunFor(0.5);
        // A slide reports at its start; the panel reaches its place 0.7 s later.
        if (row.next == Type::Slide) {
            // In the slide rows the slide starts between 0.02 and 0.32 s and so ends between about
            // 0.72 and 1.02 s; at 0.5 s the panel is still on its way in all of them.
            EXPECT_GT(PanelY(ContentTypes::GameHudPanel), 0.5f);
        }
        RunFor(1.0);

        EXPECT_NEAR(closedAt[ContentTypes::MainMenuPanel], row.closedAfter, 0.025);
        EXPECT_NEAR(openedAt[ContentTypes::GameHudPanel], row.openedAfter, 0.025);
        EXPECT_EQ(coverOpaque, row.coverOpaqueAtClose);
        // A panel that closed without sliding is only hidden and keeps its place at 0.
        EXPECT_EQ(PanelY(ContentTypes::MainMenuPanel), row.slidOut ? 1200.0f : 0.0f);
        EXPECT_EQ(PanelY(ContentTypes::GameHudPanel), 0.0f);
        EXPECT_FALSE(Cover().gameObject()->activeSelf());
        EXPECT_FALSE(Shown(ContentTypes::MainMenuPanel));
        EXPECT_EQ(Active(panels()), ContentTypes::GameHudPanel);
        EXPECT_TRUE(popups().ShouldOpenPopup);

        // The listener refers to this row's coverOpaque, so it goes before the Close() below
        // raises Closed again.
        panels().Closed.Remove(handle);
        panels().Opened.Clear();
        panels().Closed.Clear();
        panels().Close();
        RunFor(1.5);
    }
}

TEST_F(PanelsTest, OpeningWithoutATransitionWhileAnotherIsActiveIsRefused) {
    panels().Open(ContentTypes::GameHudPanel, Type::None);
    // Open does not close the active panel for the caller; that is the work of ChangePanel.
    EXPECT_EQ(panels().Open(ContentTypes::MainMenuPanel, Type::None), nullptr);
    EXPECT_TRUE(
        console.Contains("[PanelManager] : GameHudPanel is ALREADY opened. Close it or use ChangePanel"));
    EXPECT_EQ(Active(panels()), ContentTypes::GameHudPanel);
    EXPECT_FALSE(Shown(ContentTypes::MainMenuPanel));
}

TEST_F(PanelsTest, AChangeWithoutATransitionClosesAtOnceAndOpensOneFixedStepLater) {
    panels().Open(ContentTypes::GameHudPanel, Type::None);
    std::vector<std::string> log;
    ManagerRecorder recorder(panels(), log);

    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::None);
    EXPECT_EQ(log, (std::vector<std::string>{"Closing GameHudPanel", "Closed GameHudPanel"}));
    // Between the close and the opening no panel is active, and a popup must not slip into that
    // gap.
    EXPECT_FALSE(popups().ShouldOpenPopup);
    StepFrames(1);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    EXPECT_TRUE(popups().ShouldOpenPopup);
    EXPECT_EQ(panels().PreviousPanelView.get(), demo->Get<PanelView>(ContentTypes::GameHudPanel));
}

TEST_F(PanelsTest, AChangeToTheActivePanelDoesNothingAndOneFromIdleOpensInTheSameCall) {
    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::None);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    std::vector<std::string> log;
    ManagerRecorder recorder(panels(), log);
    // The opening above has logged its own lines; clearing them makes the later check speak for
    // the second change alone.
    console.Clear();

    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::Slide);
    StepFrames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(console.lines().empty());
    EXPECT_TRUE(popups().ShouldOpenPopup);
}

TEST_F(PanelsTest, AChangeAskedDuringASlideInSlidesThatPanelOutFromWhereItIs) {
    OpenMainMenu();
    panels().ChangePanel(ContentTypes::GameHudPanel, Type::Slide);
    RunFor(0.2); // the HUD is on its way in
    const float halfway = PanelY(ContentTypes::GameHudPanel);
    // Makes sure the next change really interrupts a slide; at 0 the panel would already have
    // arrived.
    ASSERT_GT(halfway, 0.0f);

    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::Slide);
    RunFor(1.5);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    EXPECT_EQ(PanelY(ContentTypes::MainMenuPanel), 0.0f);
    // The full 1200 shows that the interrupted slide in no longer pulls the HUD back towards its
    // place.
    EXPECT_EQ(PanelY(ContentTypes::GameHudPanel), 1200.0f);
    EXPECT_FALSE(Shown(ContentTypes::GameHudPanel));
    EXPECT_TRUE(popups().ShouldOpenPopup);
}

TEST_F(PanelsTest, APanelOpenedWithASlideOverOneStillClosingStaysTheActivePanel) {
    panels().Open(ContentTypes::GameHudPanel, Type::Slide);
    RunFor(1.0);
    panels().Close(); // slides out, reporting closed when the slide starts
    // The HUD is still active here, as its close reports one fixed step later. When that close
    // ends it must not clear the panel opened in the meantime.
    panels().Open(ContentTypes::MainMenuPanel, Type::Slide);
    RunFor(1.0);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    EXPECT_TRUE(Shown(ContentTypes::MainMenuPanel));
    EXPECT_FALSE(Shown(ContentTypes::GameHudPanel));
}

TEST_F(PanelsTest, APanelClosedDuringItsCrossfadeOpeningNeverReportsOpened) {
    std::vector<std::string> log;
    ManagerRecorder recorder(panels(), log);
    auto params = std::make_shared<PanelParams>(ContentTypes::GameHudPanel, Type::Crossfade);
    params->OpenCallback = [&] { log.push_back("HUD OpenCallback"); };
    panels().Open(params);
    RunFor(0.2); // covering, before the fade-in

    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::None);
    // Runs well past 0.6 s, when the HUD's Opened would have been due, so a late report would
    // still reach the log.
    RunFor(1.5);
    // The list has neither "Opened GameHudPanel" nor "HUD OpenCallback": closing the panel also
    // drops its pending callback.
    EXPECT_EQ(
        log, (std::vector<std::string>{"Opening GameHudPanel", "ActiveViewChanged GameHudPanel",
                                       "Closing GameHudPanel", "Closed GameHudPanel", "Opening MainMenuPanel",
                                       "ActiveViewChanged MainMenuPanel", "Opened MainMenuPanel"}));
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    EXPECT_FALSE(Cover().gameObject()->activeSelf());
    EXPECT_TRUE(popups().ShouldOpenPopup);
}

TEST_F(PanelsTest, AChangeAskedDuringACrossfadeCoverLiftsTheCoverForAPanelWithoutOne) {
    panels().Open(ContentTypes::GameHudPanel, Type::None);
    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::Crossfade);
    RunFor(0.1); // the HUD is being covered for the crossfade
    int closes = 0;
    panels().Closed.Add([&](const std::string&) { ++closes; });
    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::None); // the HUD is still active: asked again
    RunFor(1.0);
    // A second close would mean that the first change was still running and closed a panel again
    // when its cover was full.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    // The second change has no crossfade of its own, so it has to take down the cover left by the
    // first.
    EXPECT_FALSE(Cover().gameObject()->activeSelf());
    EXPECT_TRUE(popups().ShouldOpenPopup);
}

TEST_F(PanelsTest, AChangeAskedBeforeTheLastOneOpenedItsPanelWins) {
    OpenMainMenu();
    panels().ChangePanel(ContentTypes::GameHudPanel, Type::None);
    ASSERT_FALSE(panels().ActiveView); // the main menu closed; the HUD waits for its fixed step
    panels().ChangePanel(ContentTypes::MainMenuPanel, Type::None);
    RunFor(0.5);
    EXPECT_EQ(Active(panels()), ContentTypes::MainMenuPanel);
    EXPECT_FALSE(Shown(ContentTypes::GameHudPanel));
    // Had the HUD's pending opening survived, two panels would have been opened without a
    // transition and the later one refused with this message.
    EXPECT_FALSE(console.Contains("ALREADY opened"));
}

} // namespace
} // namespace NavigationTests
