/*
 * Checks when a running initialization attempt puts the loading overlay on screen and when it
 * takes it away. NavigationHost passes the client's overlay calls on to the real navigation, and
 * the fixture builds that navigation before it constructs the client. Each test holds the server's
 * answer back in real time while the manual clock passes the two-second mark, then compares what
 * is visible before and after the answer.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/BackendTest.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "support/NavigationDemo.h"

namespace StatStoreTests {
namespace {

using Tovane::GameMaster::TovGm;
using Tovane::Navigation::ContentTypes;
using Tovane::Navigation::Nav;

/// The test host with the navigation's real overlays, as the game's host has them.
struct NavigationHost final : TestHost {
    void OpenOverlay(const std::string& contentType) override { Nav::Overlay()->Open(contentType); }
    std::string ActiveOverlayContentType() const override {
        // There may be no active overlay. The client then gets an empty content type instead of a
        // null view.
        auto* active = Nav::Overlay()->ActiveOverlayView();
        return active ? active->ContentType : std::string();
    }
    void CloseOverlay() override { Nav::Overlay()->Close(); }
};

class TovGmLoadingOverlayTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // The navigation comes first because the host's calls go straight to Nav::Overlay().
        demo = std::make_unique<TestSupport::NavigationDemo>();
        Step(1);
        Construct<NavigationHost>();
    }
    void TearDown() override {
        // Released before the base class tears down. Left to the destructor, the demo would
        // outlive everything BackendTest::TearDown removes.
        demo.reset();
        BackendTest::TearDown();
    }

    // A view under an inactive parent counts as not shown. The name must exist in the demo, since
    // the result of Find is dereferenced.
    bool Shown(const std::string& name) const { return demo->Find(name)->activeInHierarchy(); }

    std::unique_ptr<TestSupport::NavigationDemo> demo;
};

TEST_F(TovGmLoadingOverlayTest, ASlowFirstAttemptShowsTheLoadingOverlayFromSecondTwoUntilTheAnswer) {
    // The server holds the answer for a real second while the manual clock runs ahead.
    server.Script("/tracker/initialize", {.body = InitializeAnswer(6), .delay = 1});
    TovGm::Initialize();
    // The clock stops at 1.9 and then at 2.1 seconds, just before and just after the overlay is
    // due.
    Run(1.9);
    EXPECT_FALSE(Shown(ContentTypes::LoadingOverlay));
    Run(0.2);
    EXPECT_TRUE(Shown(ContentTypes::LoadingOverlay));
    EXPECT_TRUE(Shown("OverlayBackground"));
    ASSERT_TRUE(WaitUntil([] { return TovGm::IsInitialized(); }));
    Step(1);
    EXPECT_FALSE(Shown(ContentTypes::LoadingOverlay));
    EXPECT_FALSE(Shown("OverlayBackground"));
    EXPECT_TRUE(Logged("[DEBUG] [ContentManagerBase] : Closing Overlay: LoadingOverlay"));
}

TEST_F(TovGmLoadingOverlayTest, AnotherOverlayOnScreenIsNeitherReplacedNorClosedByTheAttempt) {
    // The delay keeps the attempt unanswered while the clock runs to 2.1 seconds, so the client
    // does ask for its overlay and is refused.
    server.Script("/tracker/initialize", {.status = 500, .delay = 1});
    demo->overlays().Open(ContentTypes::NoInternetOverlay);
    TovGm::Initialize();
    Run(2.1);
    EXPECT_TRUE(
        Logged("[ContentManagerBase] : Can NOT open LoadingOverlay overlay because NoInternetOverlay is "
               "ALREADY active!"));
    ASSERT_TRUE(WaitUntil([&] { return server.requestCount() == 1; }) && WaitForRequests());
    Step(1);
    EXPECT_TRUE(Logged("[TovGm] : Initialization FAILED!"));
    // The failed attempt ends without closing an overlay that it did not open.
    EXPECT_TRUE(Shown(ContentTypes::NoInternetOverlay));
    EXPECT_FALSE(Shown(ContentTypes::LoadingOverlay));
}

} // namespace
} // namespace StatStoreTests
