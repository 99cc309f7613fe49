/*
 * Checks popups and overlays on the real game canvas, opened through the navigation managers as
 * the game does. Popups are registered, either by content type or with a parameter object, and
 * need about half a second to appear or leave; the overlay is opened directly and is checked after
 * one frame. Several tests also look at what stays behind after closing, because the same views
 * are used again for the next opening.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "core/data/GameConfig.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "navigation/PopupManager.h"
#include "platform/services/StoreOpener.h"
#include "platform/ui/Text.h"
#include "runtime/connectivity/InternetConnectionController.h"
#include "screens/popups/GeneralInformationPopupParams.h"

using namespace Game::Scripts;
using Tovane::Navigation::ContentTypes;
using Tovane::Navigation::Nav;

namespace {

constexpr const char* kInfo = "Popups/GeneralInfoPopup";
constexpr const char* kButtons = "Popups/GeneralInfoPopup/Wrapper/Layout/Buttons/";

/// The game's canvas with its popup and overlay managers.
class PopupsTest : public ScreenTests::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenGameCanvas());
    }
    // Gives null for a missing path; the tests use the result unchecked, so a renamed element
    // crashes the test instead of failing an expectation.
    Engine::GameObject* Find(const std::string& path) const {
        Engine::Transform* found = canvas->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    // An empty string stands for no active view, which lets the tests compare for closed as they
    // do for a content type.
    static std::string ActiveContent(const Tovane::Navigation::ContentManagerBase* manager) {
        return manager->ActiveView ? manager->ActiveView->ContentType : std::string();
    }
    // The click handler keeps the raw pointer, so the vector must outlive every button that can
    // still be pressed; the text is copied into the handler.
    static CustomizableButtonParams Button(const std::string& text, std::vector<std::string>* clicks) {
        return {text, Engine::Color::white, [clicks, text] { clicks->push_back(text); }};
    }
};

TEST_F(PopupsTest, TheInformationPopupShowsItsTitleAndGivenButtonsAndIsPlainAgainAfterClosing) {
    std::vector<std::string> clicks;
    // The arguments ask for no icon and for a popup that cannot be closed by the player. With two
    // buttons given, Button2 is the last one shown and Button3 must be hidden.
    Nav::Popup()->Register(std::make_shared<GeneralInformationPopupParams>(
        "SAVED", nullptr, false,
        std::vector<CustomizableButtonParams>{Button("OK", &clicks), Button("MORE", &clicks)}));
    // Gives the popup time to open, so it is active and its buttons can be tapped.
    RunFor(0.5f);
    ASSERT_EQ(ActiveContent(Nav::Popup()), ContentTypes::GeneralInfoPopup);
    EXPECT_EQ(Find(std::string(kInfo) + "/Wrapper/Layout/Title")->GetComponent<Engine::Text>()->text(),
              "SAVED");
    EXPECT_FALSE(Find(std::string(kInfo) + "/Wrapper/Layout/Icon")->activeSelf()) << "no icon given";
    EXPECT_FALSE(Find(std::string(kInfo) + "/Wrapper/CloseButton")->activeSelf()) << "not closable";
    EXPECT_TRUE(Find(std::string(kButtons) + "Button2")->activeSelf());
    EXPECT_FALSE(Find(std::string(kButtons) + "Button3")->activeSelf());
    EXPECT_EQ(Find(std::string(kButtons) + "Button2/Label")->GetComponent<Engine::Text>()->text(), "MORE");

    Tap(canvas, std::string(kButtons) + "Button2");
    // One entry shows that the tap ran the second button's handler once and did not reach the
    // first.
    EXPECT_EQ(clicks, std::vector<std::string>{"MORE"});

    // Closing through the manager works although the popup has no close button for the player.
    Nav::Popup()->Close();
    RunFor(0.5f);
    EXPECT_EQ(ActiveContent(Nav::Popup()), "");
    EXPECT_TRUE(Find(std::string(kButtons) + "Button3")->activeSelf())
        << "every button back for the next opening";
    // The old handler must be gone: it would fire again at the next opening, and it points to this
    // test's local vector.
    EXPECT_EQ(
        Find(std::string(kButtons) + "Button2")->GetComponent<Engine::Button>()->onClick.listenerCount(), 0u);
}

TEST_F(PopupsTest, AnInformationPopupWithMoreThanThreeButtonsIsRefused) {
    std::vector<std::string> clicks;
    std::vector<CustomizableButtonParams> four(4, Button("OK", &clicks));
    // The limit is enforced by the constructor of the parameters, so a list of four never gets as
    // far as the popup manager.
    EXPECT_THROW(GeneralInformationPopupParams("TOO MANY", nullptr, true, four), std::out_of_range);
}

TEST_F(PopupsTest, TheUpdatePopupsButtonOpensTheStorePage) {
    Nav::Popup()->Register(ContentTypes::UpdateRequiredPopup);
    RunFor(0.5f);
    ASSERT_EQ(ActiveContent(Nav::Popup()), ContentTypes::UpdateRequiredPopup);
    Tap(canvas, "Popups/UpdateRequiredPopup/Wrapper/OkButton");
    // A fatal check, because calling back() on an empty list is undefined.
    ASSERT_FALSE(Engine::StoreOpener::Opened().empty());
    EXPECT_EQ(Engine::StoreOpener::Opened().back(), GameConfig::Instance().StoreUrl());
}

TEST_F(PopupsTest, TheNoInternetOverlayClosesItselfWhenTheConnectionComesBack) {
    using Tovane::Services::InternetConnectionController;
    // The connection is lost before the overlay opens, so the later change to true is a real
    // change and not a repeat.
    InternetConnectionController::SetHasConnection(false);
    Nav::Overlay()->Open(ContentTypes::NoInternetOverlay);
    StepFrames(1);
    ASSERT_EQ(ActiveContent(Nav::Overlay()), ContentTypes::NoInternetOverlay);
    EXPECT_TRUE(Find("Overlays/NoInternetOverlay")->activeInHierarchy());

    InternetConnectionController::SetHasConnection(true);
    // No one calls Close here; the overlay has to react to the connection by itself.
    StepFrames(1);
    EXPECT_EQ(ActiveContent(Nav::Overlay()), "");
    EXPECT_FALSE(Find("Overlays/NoInternetOverlay")->activeSelf());

    // Closed, it no longer listens: losing and regaining the connection leaves the loading overlay.
    Nav::Overlay()->Open(ContentTypes::LoadingOverlay);
    // The loading overlay is active in the same manager, so a listener left over from the closed
    // overlay would show by closing it.
    InternetConnectionController::SetHasConnection(false);
    InternetConnectionController::SetHasConnection(true);
    StepFrames(1);
    EXPECT_EQ(ActiveContent(Nav::Overlay()), ContentTypes::LoadingOverlay);
}

} // namespace
