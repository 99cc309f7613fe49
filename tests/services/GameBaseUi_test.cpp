/*
 * Checks that GameBaseUiController hands the shared popups and overlays of a scene to the two
 * navigation managers, that GameHost can then open and close them by content type, and that
 * version information is read from an asset. The assets are real files: a test writes JSON under a
 * fresh root, loads it as a prefab and instantiates it, so the fields pass through the same
 * loading path as scene data. Results are read from the managers' definition tables, from the host
 * and from the console.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "navigation/OverlayManager.h"
#include "navigation/PopupManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"
#include "runtime/logging/TovLog.h"
#include "services/GameBaseUiController.h"
#include "services/GameHost.h"
#include "services/VersionProvider.h"
#include "support/EngineTest.h"

namespace ServicesTests {

/// Bare views: a popup as the framework makes it; an overlay that shows and hides at once.
class BarePopupView final : public Tovane::Navigation::PopupView {};
// Opening and closing are reported as finished within the same call, so a test has no transition
// to wait for.
class BareOverlayView final : public Tovane::Navigation::OverlayView {
public:
    using OverlayView::Open;
    // This override would hide the base class's other Open overloads; the using declaration above
    // keeps them callable.
    void Open(const Tovane::Navigation::OverlayParams& params) override {
        OverlayView::Open(params);
        OnOpened();
    }
    void Close() override {
        OverlayView::Close();
        OnClosed();
    }
};

} // namespace ServicesTests

// Prefabs name components by type, so the two views have to be registered before a prefab that
// lists them is loaded. The macros stand at global scope with full names, which is why the
// namespace is closed and reopened around them.
TOV_COMPONENT(ServicesTests::BarePopupView);
TOV_COMPONENT(ServicesTests::BareOverlayView);

namespace ServicesTests {
namespace {

using Tovane::Navigation::ContentBase;
using Tovane::Navigation::OverlayManager;
using Tovane::Navigation::PopupManager;

/// Assets written by the test under a fresh root; the loggers writing.
class WrittenAssetsTest : public TestSupport::EngineTest {
protected:
    // Debug mode is a static switch, so it is turned on for the tests that read log messages and
    // turned off again in TearDown.
    void SetUp() override {
        EngineTest::SetUp();
        Tovane::Logging::TovLog::IsDebugModeOn = true;
        Engine::Resources::SetRoot(dataDir + "/assets");
    }
    void TearDown() override {
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }
    // A file stream does not create missing folders, so they are made first. The stream is a
    // temporary that closes at the end of its statement, so the file is complete when a test loads
    // it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = std::filesystem::path(Engine::Resources::root()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    /// A canvas with both managers, four bare views and the UI controller
    /// after the managers; the overlay manager's scene definitions and the controller's fields as given.
    Engine::GameObject* SpawnCanvas(const std::string& overlayDefinitions, const std::string& uiFields) {
        // Both arguments are pasted in as JSON text, so each must be a complete JSON object. A
        // view is referred to by child name and component type, as in "Info:PopupView", so the
        // child names here must match those in the field texts.
        Write("prefabs/Canvas.prefab", R"({"objects": [{"name": "Canvas", "children": [
            {"name": "Popups", "components": [{"type": "PopupManager"}]},
            {"name": "Overlays", "components": [{"type": "OverlayManager", "fields": {"Definitions": )" +
                                           overlayDefinitions + R"(}}]},
            {"name": "Ui", "components": [{"type": "GameBaseUiController", "fields": )" +
                                           uiFields + R"(}]},
            {"name": "Info", "components": [{"type": "BarePopupView"}]},
            {"name": "Update", "components": [{"type": "BarePopupView"}]},
            {"name": "Loading", "components": [{"type": "BareOverlayView"}]},
            {"name": "NoInternet", "components": [{"type": "BareOverlayView"}]}]}]})");
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("prefabs/Canvas");
        // Null when the prefab did not load; tests that go on to use the canvas assert on it
        // first.
        return prefab ? Engine::Instantiate(prefab) : nullptr;
    }
    // Asks for the common base type, so one helper serves popups and overlays alike. The name must
    // be that of a child of the canvas, since the result of Find is used directly.
    static ContentBase* View(Engine::GameObject* canvas, const std::string& name) {
        return canvas->transform()->Find(name)->gameObject()->GetComponent<ContentBase>();
    }
    template <class Manager> static Manager& ManagerOf(Engine::GameObject* canvas, const std::string& name) {
        return *canvas->transform()->Find(name)->gameObject()->GetComponent<Manager>();
    }
    bool Logged(const std::string& text) const { return console.Contains(text); }
};

// A dictionary field is written as two parallel lists, the key at an index belonging to the value
// at the same index; here both are empty.
constexpr const char* NoDefinitions = R"({"keys": [], "values": []})";
constexpr const char* AllViews = R"({"GeneralInfoPopup": "Info:PopupView",
    "UpdateRequiredPopup": "Update:PopupView", "LoadingOverlay": "Loading:OverlayView",
    "NoInternetOverlay": "NoInternet:OverlayView"})";

TEST_F(WrittenAssetsTest, TheSharedPopupsAndOverlaysAreRegisteredWithTheirSceneViews) {
    Engine::GameObject* canvas = SpawnCanvas(NoDefinitions, AllViews);
    ASSERT_NE(canvas, nullptr);
    auto& popups = ManagerOf<PopupManager>(canvas, "Popups");
    auto& overlays = ManagerOf<OverlayManager>(canvas, "Overlays");
    // The comparison is by address: the table must hold the view of the instantiated canvas, not
    // merely one of the same type.
    EXPECT_EQ(popups.Definitions.Find("GeneralInfoPopup"), View(canvas, "Info"));
    EXPECT_EQ(popups.Definitions.Find("UpdateRequiredPopup"), View(canvas, "Update"));
    EXPECT_EQ(overlays.Definitions.Find("LoadingOverlay"), View(canvas, "Loading"));
    EXPECT_EQ(overlays.Definitions.Find("NoInternetOverlay"), View(canvas, "NoInternet"));
}

TEST_F(WrittenAssetsTest, ATypeTheSceneListsIsKeptAndAnUnsetViewIsSkippedBothLogged) {
    // The scene's own entry deliberately maps LoadingOverlay to the NoInternet view, while the
    // controller offers the Loading view for the same type. The view found afterwards therefore
    // tells which of the two won. UpdateRequiredPopup is left out of the controller's fields to
    // give the unset case.
    Engine::GameObject* canvas =
        SpawnCanvas(R"({"keys": ["LoadingOverlay"], "values": ["NoInternet:OverlayView"]})",
                    R"({"GeneralInfoPopup": "Info:PopupView",
        "LoadingOverlay": "Loading:OverlayView", "NoInternetOverlay": "NoInternet:OverlayView"})");
    ASSERT_NE(canvas, nullptr);
    auto& popups = ManagerOf<PopupManager>(canvas, "Popups");
    auto& overlays = ManagerOf<OverlayManager>(canvas, "Overlays");
    EXPECT_EQ(overlays.Definitions.Find("LoadingOverlay"), View(canvas, "NoInternet"));
    EXPECT_TRUE(Logged("LoadingOverlay is ALREADY registered!"));
    EXPECT_FALSE(popups.Definitions.ContainsKey("UpdateRequiredPopup"));
    EXPECT_TRUE(Logged("The view of UpdateRequiredPopup is NOT set!"));
    // A skipped view does not stop the others from being registered.
    EXPECT_EQ(popups.Definitions.Find("GeneralInfoPopup"), View(canvas, "Info"));
}

TEST_F(WrittenAssetsTest, TheHostOpensReportsAndClosesTheRegisteredLoadingOverlay) {
    SpawnCanvas(NoDefinitions, AllViews);
    StepFrames(1);
    Tovane::Services::GameHost host(nullptr);
    EXPECT_EQ(host.ActiveOverlayContentType(), "");
    host.OpenOverlay("LoadingOverlay");
    EXPECT_EQ(host.ActiveOverlayContentType(), "LoadingOverlay");
    host.CloseOverlay();
    // Closing is given a second of game time before the active type is read again.
    RunFor(1);
    EXPECT_EQ(host.ActiveOverlayContentType(), "");
}

TEST_F(WrittenAssetsTest, VersionInformationComesFromTheVersionAssetOrItsDefaults) {
    // No version asset has been written yet, so these are the defaults held in the class.
    EXPECT_EQ(Tovane::Services::VersionProvider::Instance().Commit, "none-auto");
    EXPECT_EQ(Tovane::Services::VersionProvider::Instance().BuildNumber, 1);
    // The reads above have already made the instance, so the engine is taken down and set up again
    // before the asset is read. The calls name the base class and thus skip this fixture's own
    // steps, which is why the asset root is set again by hand.
    EngineTest::TearDown();
    EngineTest::SetUp();
    Engine::Resources::SetRoot(dataDir + "/assets");
    Write("Version.asset",
          R"({"type": "VersionProvider", "fields": {"Commit": "abc1234", "BuildNumber": 57}})");
    EXPECT_EQ(Tovane::Services::VersionProvider::Instance().Commit, "abc1234");
    EXPECT_EQ(Tovane::Services::VersionProvider::Instance().BuildNumber, 57);
}

} // namespace
} // namespace ServicesTests
