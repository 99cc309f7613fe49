#pragma once
#include <memory>
#include <string>
#include <vector>

#include "navigation/ContentManagerBase.h"
#include "navigation/ContentTypes.h"
#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "navigation/PanelManager.h"
#include "navigation/PopupManager.h"
#include "runtime/logging/TovLog.h"
#include "support/EngineTest.h"
#include "support/NavigationDemo.h"
#include "support/NavigationDemoViews.h"

namespace NavigationTests {

using namespace Tovane::Navigation;

/// The engine fixture with the navigation demo canvas placed and started, its loggers writing.
class NavigationTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tovane::Logging::TovLog::IsDebugModeOn = true;
        demo = std::make_unique<TestSupport::NavigationDemo>();
        StepFrames(1);
    }
    void TearDown() override {
        demo.reset();
        Tovane::Logging::TovLog::IsDebugModeOn = false;
        EngineTest::TearDown();
    }

    PanelManager& panels() { return demo->panels(); }
    PopupManager& popups() { return demo->popups(); }
    OverlayManager& overlays() { return demo->overlays(); }

    /// Clicks the named element through the real pointer dispatch: two frames (down, then up).
    void Click(const std::string& name) {
        demo->Tap(name);
        StepFrames(2);
    }
    /// The content type of the manager's active view; empty when idle.
    static std::string Active(const ContentManagerBase& manager) {
        return manager.ActiveView ? manager.ActiveView->ContentType : std::string();
    }
    /// Whether the demo's object of that name is active in the hierarchy.
    bool Shown(const std::string& name) { return demo->Find(name)->activeInHierarchy(); }
    /// Opens the main menu without a transition and lets it settle.
    void OpenMainMenu() {
        panels().Open(ContentTypes::MainMenuPanel, PanelTransitionType::None);
        StepFrames(1);
    }

    std::unique_ptr<TestSupport::NavigationDemo> demo;
};

/// Writes down a manager's events in order: "Opening GameHudPanel", "Closed MainMenuPanel", ...
struct ManagerRecorder {
    explicit ManagerRecorder(ContentManagerBase& manager, std::vector<std::string>& log) {
        auto note = [&log](const char* what) {
            return [&log, what](const std::string& type) { log.push_back(std::string(what) + " " + type); };
        };
        manager.Opening.Add(note("Opening"));
        manager.ActiveViewChanged.Add(note("ActiveViewChanged"));
        manager.Opened.Add(note("Opened"));
        manager.Closing.Add(note("Closing"));
        manager.Closed.Add(note("Closed"));
    }
};

} // namespace NavigationTests
