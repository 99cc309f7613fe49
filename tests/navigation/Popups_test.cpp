/*
 * Drives the popup manager through a demo UI: a test registers popups, lets time pass, clicks
 * buttons by name, then checks the active view, the objects on screen and the callbacks that have
 * run. Registering puts a popup on a wait list that is worked off in later frames, so frames have
 * to run before a check that it has opened. Tagged gives popups of one content type distinct tags,
 * and the order of those tags in `shown` is the order of opening. The last tests add a popup that
 * prepares its content first, with a time limit and a loading overlay.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavigationTest.h"
#include "navigation/AsyncPopupParams.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace NavigationTests {
namespace {

class PopupsTest : public NavigationTest {
protected:
    /// A GeneralInfoPopup registration that writes its tag to `shown` when it opens.
    std::shared_ptr<PopupParams> Tagged(const std::string& tag, NavigationType type) {
        // The tag is captured by value because the callback runs in a later frame, when the
        // argument may be gone.
        auto params = std::make_shared<PopupParams>(ContentTypes::GeneralInfoPopup, type);
        params->OpenCallback = [this, tag] { shown.push_back(tag); };
        return params;
    }
    /// Confirms the showing popup with its OK button and waits until the next one may open.
    void ConfirmAndWait() {
        RunFor(0.4); // the opening animation: the buttons are in place
        Click("OkButton");
        RunFor(0.4);
    }
    // Replaces the whole list with one entry; keys and values are parallel, so the panel at index
    // 0 goes with the types at index 0. The types given are the ones that may open on that panel,
    // in spite of the word PanelBlackList. A panel without an entry restricts nothing, as the
    // change to the HUD in a test below shows.
    void AllowOnly(const char* panel, std::vector<std::string> popupTypes) {
        popups().PanelBlackList.keys = {panel};
        popups().PanelBlackList.values = {ListContainer{std::move(popupTypes)}};
    }
    bool BlockerUp() { return Shown("PopupRaycastBlocker"); }

    // Tags in the order of opening. Each test gets a new fixture object, so the list starts empty.
    std::vector<std::string> shown;
};

TEST_F(PopupsTest, TwoQueuedPopupsOpenOneAfterTheOther) {
    OpenMainMenu();
    popups().Register(Tagged("first", NavigationType::Queue));
    popups().Register(Tagged("second", NavigationType::Queue));
    // Register itself opens nothing, even with no other popup around.
    EXPECT_FALSE(popups().ActiveView);
    StepFrames(1); // the wait list's routine starts in the next frame and opens the front at its end
    EXPECT_EQ(Active(popups()), ContentTypes::GeneralInfoPopup);
    EXPECT_TRUE(BlockerUp());
    EXPECT_TRUE(Shown("PopupBackground"));
    RunFor(0.4);
    // The callback waits for the end of the opening animation, later than ActiveView is set, so
    // the tag is checked after 0.4 s and not after the first frame.
    EXPECT_EQ(shown, (std::vector<std::string>{"first"}));

    Click("OkButton");
    RunFor(0.2); // the closing animation
    EXPECT_FALSE(popups().ActiveView);
    EXPECT_TRUE(Shown("PopupBackground")); // the second one waits
    // Long enough for the second popup to open and also finish its opening animation, which is
    // when its tag is written.
    RunFor(0.6);
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

// Queue appends to the wait list and Stack puts in front. While "showing" is open the list grows
// from [queued 1] to [stacked 1, queued 1], then [stacked 1, queued 1, queued 2], and at last
// [stacked 2, stacked 1, queued 1, queued 2].
TEST_F(PopupsTest, StackedEntriesGoBeforeQueuedOnesInReverseOrder) {
    OpenMainMenu();
    popups().Register(Tagged("showing", NavigationType::Queue));
    // Lets "showing" open and leave the wait list; otherwise the stacked entries could go in front
    // of it.
    RunFor(0.1);
    popups().Register(Tagged("queued 1", NavigationType::Queue));
    popups().Register(Tagged("stacked 1", NavigationType::Stack));
    popups().Register(Tagged("queued 2", NavigationType::Queue));
    popups().Register(Tagged("stacked 2", NavigationType::Stack));
    // One round for each of the five popups; the last one leaves the list empty and takes the
    // blocker and the background down.
    for (int i = 0; i < 5; ++i)
        ConfirmAndWait();
    EXPECT_EQ(shown, (std::vector<std::string>{"showing", "stacked 2", "stacked 1", "queued 1", "queued 2"}));
    EXPECT_TRUE(popups().IsQueueStackEmpty());
    EXPECT_FALSE(BlockerUp());
    EXPECT_FALSE(Shown("PopupBackground"));
}

TEST_F(PopupsTest, APopupRegisteredDuringAPanelChangeWaitsForItAndGoesFirst) {
    OpenMainMenu();
    popups().Register(Tagged("showing", NavigationType::Queue));
    RunFor(0.4);
    popups().Register(Tagged("waiting", NavigationType::Queue));
    panels().ChangePanel(ContentTypes::GameHudPanel, PanelTransitionType::Crossfade);
    // Asked for as Queue, but a popup registered while a panel change holds popups back goes to
    // the front, so the list becomes [during the change, waiting].
    popups().Register(Tagged("during the change", NavigationType::Queue));
    Click("OkButton"); // closes "showing" under the cover
    // Well past the 0.2 s closing animation, so the panel change is the one thing that still holds
    // back the next popup.
    RunFor(0.5);
    EXPECT_FALSE(popups().ActiveView); // held back while the HUD comes in
    EXPECT_EQ(shown, (std::vector<std::string>{"showing"}));

    RunFor(0.5); // the HUD has opened
    EXPECT_EQ(Active(panels()), ContentTypes::GameHudPanel);
    ConfirmAndWait();
    ConfirmAndWait();
    EXPECT_EQ(shown, (std::vector<std::string>{"showing", "during the change", "waiting"}));
}

TEST_F(PopupsTest, APopupNotAllowedOnThePanelWaitsForOneThatAllowsIt) {
    AllowOnly(ContentTypes::MainMenuPanel, {ContentTypes::GeneralInfoPopup});
    OpenMainMenu();
    popups().Register(ContentTypes::UpdateRequiredPopup, NavigationType::Queue);
    RunFor(1.0);
    EXPECT_FALSE(popups().ActiveView);
    EXPECT_FALSE(BlockerUp()); // released while it waits
    EXPECT_TRUE(popups().ExistsInQueue(ContentTypes::UpdateRequiredPopup));

    // The HUD has no entry in the list, so the waiting popup may open there. No new Register is
    // needed: the panel change gets the list moving again.
    panels().ChangePanel(ContentTypes::GameHudPanel, PanelTransitionType::None);
    RunFor(0.2);
    EXPECT_EQ(Active(popups()), ContentTypes::UpdateRequiredPopup);
    // Opening takes the entry off the wait list, so a popup that is showing no longer counts as
    // queued.
    EXPECT_FALSE(popups().ExistsInQueue(ContentTypes::UpdateRequiredPopup));
}

// The counterpart of the test before: the same entry that holds back UpdateRequiredPopup lets the
// type it names through.
TEST_F(PopupsTest, AnAllowedPopupOpensOnAPanelWithAnAllowList) {
    AllowOnly(ContentTypes::MainMenuPanel, {ContentTypes::GeneralInfoPopup});
    OpenMainMenu();
    popups().Register(ContentTypes::GeneralInfoPopup, NavigationType::Queue);
    RunFor(0.1);
    EXPECT_EQ(Active(popups()), ContentTypes::GeneralInfoPopup);
}

TEST_F(PopupsTest, AForcedPopupPassesTheAllowListButNeverTheTutorialOrAPanelChange) {
    struct Case {
        const char* name;
        bool blockedByTutorial;
        bool shouldOpenPopup;
        bool opens;
    };
    const Case cases[] = {
        {"free", false, true, true}, {"tutorial", true, true, false}, {"panel change", false, false, false}};
    // The three cases share one fixture, so each has to leave the manager as it found it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list names no type, so in the first case it is the force flag that gets the
        // popup open.
        AllowOnly(ContentTypes::MainMenuPanel, {});
        OpenMainMenu();
        popups().BlockedByTutorial = c.blockedByTutorial;
        popups().ShouldOpenPopup = c.shouldOpenPopup;
        // The `true` at the end is the force flag. It overrides the allow list, but not
        // BlockedByTutorial or a false ShouldOpenPopup.
        popups().Register(std::make_shared<PopupParams>(ContentTypes::GeneralInfoPopup, NavigationType::Queue,
                                                        PopupParams::OpeningAnimation{}, true));
        RunFor(0.5);
        EXPECT_EQ(Active(popups()), c.opens ? ContentTypes::GeneralInfoPopup : "");
        // CloseNow removes the popup that opened in the first case, EmptyQueue the one held back
        // in the other two. This comes before the flags are reset, since a leftover entry could
        // otherwise open during the next case.
        popups().CloseNow();
        popups().EmptyQueue();
        popups().BlockedByTutorial = false;
        popups().ShouldOpenPopup = true;
        RunFor(0.1);
    }
}

// Six registrations, of which two are discarded as duplicates, so IncomingPopupScreen is raised
// four times: a discarded popup raises nothing.
TEST_F(PopupsTest, ATypeOnTheNoDuplicateListWaitsOrShowsOnlyOnce) {
    popups().NoDuplicateList.List = {ContentTypes::UpdateRequiredPopup};
    OpenMainMenu();
    int incoming = 0;
    popups().IncomingPopupScreen.Add([&] { ++incoming; });
    popups().BlockedByTutorial = true; // everything waits, stacked
    popups().Register(ContentTypes::UpdateRequiredPopup, NavigationType::Queue);
    popups().Register(ContentTypes::UpdateRequiredPopup, NavigationType::Queue);
    EXPECT_TRUE(console.Contains(
        "[PopupManager] : Same content with type UpdateRequiredPopup exists in queue. Discarding..."));
    // While the tutorial blocks, Queue entries go to the front as well: after this line the list
    // is [other 1, UpdateRequiredPopup], after the next [other 2, other 1, UpdateRequiredPopup].
    popups().Register(Tagged("other 1", NavigationType::Queue));
    popups().Register(Tagged("other 2", NavigationType::Queue));
    EXPECT_EQ(incoming, 3);

    popups().BlockedByTutorial = false;
    // With the block gone, Queue appends again, and "other 3" goes behind UpdateRequiredPopup. It
    // is still waiting when the test ends, which is why its tag is missing from `shown`.
    popups().Register(Tagged("other 3", NavigationType::Queue));
    RunFor(0.1);
    ASSERT_EQ(Active(popups()), ContentTypes::GeneralInfoPopup);
    ConfirmAndWait();
    ConfirmAndWait();
    EXPECT_EQ(shown, (std::vector<std::string>{"other 2", "other 1"}));
    EXPECT_EQ(Active(popups()), ContentTypes::UpdateRequiredPopup);
    // The same message was logged earlier and would satisfy the check below.
    console.Clear();
    // The popup has left the wait list by now, so the duplicate check has to look at the active
    // popup too.
    popups().Register(ContentTypes::UpdateRequiredPopup, NavigationType::Queue); // while it shows
    EXPECT_TRUE(console.Contains("Same content with type UpdateRequiredPopup exists in queue."));
    EXPECT_EQ(incoming, 4);
}

TEST_F(PopupsTest, TheCloseButtonWorksOnlyOnceTheOpeningAnimationHasEnded) {
    OpenMainMenu();
    // Starts as true so that false at the end proves two things: the callback ran, and the close
    // button reports no success.
    bool closedWith = true;
    auto params = std::make_shared<PopupParams>(ContentTypes::GeneralInfoPopup);
    params->CloseCallback = [&](bool success) { closedWith = success; };
    popups().Register(params);
    StepFrames(3); // opening: the button is hidden and a click there does nothing
    EXPECT_FALSE(Shown("GeneralInfoPopup/CloseButton"));
    Click("GeneralInfoPopup/CloseButton");
    RunFor(0.1);
    EXPECT_EQ(Active(popups()), ContentTypes::GeneralInfoPopup);

    RunFor(0.3);
    EXPECT_TRUE(Shown("GeneralInfoPopup/CloseButton"));
    Click("GeneralInfoPopup/CloseButton");
    EXPECT_FALSE(Shown("GeneralInfoPopup/CloseButton")); // hidden as the closing starts
    RunFor(0.3);
    EXPECT_FALSE(popups().ActiveView);
    EXPECT_FALSE(closedWith);
}

TEST_F(PopupsTest, PopupsWaitForThePanelsEntryAnimations) {
    auto& menu = demo->Panel(ContentTypes::MainMenuPanel);
    // Set before the panel opens. From then on the animations last until FinishAnimations is
    // called, however much time passes.
    menu.HasEntryAnimations = true;
    OpenMainMenu();
    popups().Register(ContentTypes::GeneralInfoPopup);
    RunFor(0.5);
    EXPECT_FALSE(popups().ActiveView);
    menu.FinishAnimations();
    RunFor(0.1);
    EXPECT_EQ(Active(popups()), ContentTypes::GeneralInfoPopup);
}

TEST_F(PopupsTest, ACustomOpeningAnimationDecidesWhenThePopupHasOpened) {
    OpenMainMenu();
    // Receives the `done` callback of the custom animation, so the test decides when the animation
    // ends.
    std::function<void()> finish;
    auto params = std::make_shared<PopupParams>(
        ContentTypes::GeneralInfoPopup, NavigationType::Queue,
        [&](Engine::GameObject*, std::function<void()> done) { finish = std::move(done); });
    bool opened = false;
    params->OpenCallback = [&] { opened = true; };
    popups().Register(params);
    RunFor(1.0);
    // Stops the test here if the animation was not started, because calling an empty std::function
    // throws.
    ASSERT_TRUE(finish);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(Shown("GeneralInfoPopup/CloseButton"));
    // Takes effect inside the call: the callback has run and the button is shown without another
    // frame.
    finish();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Shown("GeneralInfoPopup/CloseButton"));
}

TEST_F(PopupsTest, ABackgroundHiddenForOnePopupComesBackForTheNext) {
    OpenMainMenu();
    auto& background = *demo->Get<Engine::Image>("PopupBackground");
    // Read before a popup has touched the background, as the value to compare with later.
    const float authored = background.color().a;
    // The first `false` is the force flag, the second turns the background off for this popup. The
    // blocker is independent of it and still comes up.
    popups().Register(std::make_shared<PopupParams>(ContentTypes::GeneralInfoPopup, NavigationType::Queue,
                                                    PopupParams::OpeningAnimation{}, false, false));
    RunFor(0.1);
    EXPECT_FALSE(Shown("PopupBackground"));
    EXPECT_TRUE(BlockerUp());
    ConfirmAndWait();
    popups().Register(ContentTypes::GeneralInfoPopup);
    RunFor(0.1);
    EXPECT_TRUE(Shown("PopupBackground"));
    // An exact comparison on purpose: hiding the background must not leave its alpha changed for
    // the next popup.
    EXPECT_EQ(background.color().a, authored);
}

TEST_F(PopupsTest, AllPopupsClosedFollowsTheLastOne) {
    OpenMainMenu();
    int allClosed = 0;
    popups().AllPopupsClosed.Add([&] { ++allClosed; });
    popups().Register(ContentTypes::GeneralInfoPopup);
    ConfirmAndWait();
    EXPECT_EQ(allClosed, 1);
    EXPECT_FALSE(BlockerUp());
    EXPECT_FALSE(Shown("PopupBackground"));
}

TEST_F(PopupsTest, AnUnknownEntryIsDroppedWithAnErrorAndTheOnesBehindItStillShow) {
    OpenMainMenu();
    popups().Register("NoSuchPopup", NavigationType::Queue);
    // Waits behind an entry that can't be opened. Unless that entry is dropped from the list, this
    // one never gets its turn.
    popups().Register(Tagged("behind", NavigationType::Queue));
    RunFor(0.5);
    EXPECT_TRUE(console.Contains("[ContentManagerBase] : Content Definition could NOT be found!"));
    EXPECT_EQ(shown, (std::vector<std::string>{"behind"}));
    EXPECT_FALSE(popups().ExistsInQueue("NoSuchPopup"));
}

TEST_F(PopupsTest, MisdirectedClosesAreLogged) {
    popups().CloseButtonClicked();
    EXPECT_TRUE(console.Contains("[PopupManager] : ActivePopupView is NULL!"));
    popups().Open(ContentTypes::GeneralInfoPopup);
    RunFor(0.4);
    // Both calls name a popup other than the active one. Each logs a warning and leaves the active
    // popup alone.
    popups().Close(ContentTypes::UpdateRequiredPopup);
    popups().CloseNow(ContentTypes::UpdateRequiredPopup);
    // Compares the whole Warning channel, so the NULL message from above has to be on a different
    // one.
    EXPECT_EQ(console.On(Engine::LogChannel::Warning),
              (std::vector<std::string>{"[PopupManager] : Popup is NOT active: UpdateRequiredPopup",
                                        "[PopupManager] : Popup is NOT active: UpdateRequiredPopup"}));
    // With the right type, CloseNow takes effect at once; no frame runs before the check.
    popups().CloseNow(ContentTypes::GeneralInfoPopup);
    EXPECT_FALSE(popups().ActiveView);
}

// The asynchronous popup (UpdateRequiredPopup in the demo).
class AsyncPopupTest : public PopupsTest {
protected:
    // The demo's view, set up by a test before the popup is registered. PreparationSeconds is how
    // long its content takes; a negative value means that it never gets ready.
    TestSupport::DemoAsyncPopupView& view() { return demo->AsyncPopup(); }
};

TEST_F(AsyncPopupTest, ItShowsBehindTheLoadingOverlayUntilItsContentIsReady) {
    OpenMainMenu();
    view().PreparationSeconds = 0.5f;
    // The 5 is the time limit for the preparation in seconds, far more than the 0.5 s needed here.
    popups().Register(std::make_shared<AsyncPopupParams>(ContentTypes::UpdateRequiredPopup, 5));
    RunFor(0.2);
    // The manager counts the popup as active from the start of the preparation, while its object
    // stays hidden until the content is ready.
    EXPECT_EQ(Active(popups()), ContentTypes::UpdateRequiredPopup);
    EXPECT_EQ(Active(overlays()), ContentTypes::LoadingOverlay);
    EXPECT_FALSE(Shown(ContentTypes::UpdateRequiredPopup));

    RunFor(0.5);
    EXPECT_FALSE(overlays().ActiveView);
    EXPECT_TRUE(Shown(ContentTypes::UpdateRequiredPopup));
    RunFor(0.4);
    Click("UpdateRequiredPopup/CloseButton");
    RunFor(0.4);
    EXPECT_FALSE(popups().ActiveView);
}

TEST_F(AsyncPopupTest, APreparationThatNeverEndsTimesOutAndClosesTheLoadingOverlay) {
    OpenMainMenu();
    view().PreparationSeconds = -1;
    Engine::Time::timeScale = 0.5f; // the time limit is real time
    popups().Register(std::make_shared<AsyncPopupParams>(ContentTypes::UpdateRequiredPopup, 5));
    RunFor(0.1);
    const double start = Engine::Time::realtimeSinceStartup;
    // Stays negative if the overlay never closes, which fails the lower bound below.
    double closedAt = -1;
    overlays().Closed.Add([&](const std::string&) { closedAt = Engine::Time::realtimeSinceStartup - start; });

    // RunFor counts real seconds here. A limit measured in scaled time would last 5 / 0.5 = 10 s
    // and still be running at the end of the test.
    RunFor(4.8);
    EXPECT_EQ(Active(overlays()), ContentTypes::LoadingOverlay);
    RunFor(1.0);
    // `start` was read 0.1 s after the registration, so a limit of 5 s may end at about 4.9 on
    // this clock. The upper bound leaves 0.1 s and one frame of slack.
    EXPECT_GT(closedAt, 4.8);
    EXPECT_LE(closedAt, 5.0 + 0.1 + frameDelta);
    EXPECT_TRUE(console.Contains("[AsyncPopupView] : Waiting timer has finished. Closing popup!"));
    EXPECT_FALSE(popups().ActiveView);
    EXPECT_FALSE(Shown(ContentTypes::UpdateRequiredPopup));
    EXPECT_FALSE(BlockerUp());
}

TEST_F(AsyncPopupTest, ItsCloseButtonDoesNothingBeforeThePopupHasOpened) {
    OpenMainMenu();
    view().PreparationSeconds = 0.2f;
    popups().Register(std::make_shared<AsyncPopupParams>(ContentTypes::UpdateRequiredPopup, -1, false));
    RunFor(0.1);
    // Calls the handler directly, because the button is hidden until the popup has opened. The
    // three calls come at 0.1 s (preparing), 0.4 s (opening animation) and 0.7 s (open), and just
    // the last one closes the popup.
    view().CloseButtonClicked();
    RunFor(0.3); // prepared; the opening animation runs
    view().CloseButtonClicked();
    EXPECT_EQ(Active(popups()), ContentTypes::UpdateRequiredPopup);
    RunFor(0.3);
    view().CloseButtonClicked();
    RunFor(0.3);
    EXPECT_FALSE(popups().ActiveView);
}

} // namespace
} // namespace NavigationTests
