#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"

namespace Tovane::Navigation {
class PanelManager;
class PopupManager;
class OverlayManager;
} // namespace Tovane::Navigation

namespace TestSupport {

class DemoPanelView;
class DemoAsyncPopupView;

/// The navigation demo canvas (assets/navigation/NavigationDemo.prefab under tests/support): the panels
/// "MainMenuPanel" and "GameHudPanel", the popups "GeneralInfoPopup" and "UpdateRequiredPopup" (an
/// asynchronous one), the overlays "LoadingOverlay" and "NoInternetOverlay", the crossfade cover
/// "FadeCover", and the three managers. Needs a running engine; the managers start on the next frame.
class NavigationDemo {
public:
    /// Points the assets root at tests/support/assets, loads the prefab and places a copy in the active
    /// scene; nothing is opened.
    NavigationDemo();

    Engine::GameObject* root() const { return _root; }
    Tovane::Navigation::PanelManager& panels() const;
    Tovane::Navigation::PopupManager& popups() const;
    Tovane::Navigation::OverlayManager& overlays() const;

    /// The demo's panel of that content type.
    DemoPanelView& Panel(std::string_view contentType) const;
    /// The demo's asynchronous popup, "UpdateRequiredPopup".
    DemoAsyncPopupView& AsyncPopup() const;

    /// The demo's object of that name, active or not, or a path below it ("GeneralInfoPopup/CloseButton");
    /// null when there is none.
    Engine::GameObject* Find(std::string_view name) const;
    /// Its component of type T; null when the object or the component is missing.
    template <class T> T* Get(std::string_view name) const {
        Engine::GameObject* object = Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// The screen point (pixels, origin bottom-left) at the centre of the named element.
    glm::vec2 CentreOf(std::string_view name) const;
    /// Taps the named element's centre through the input system: the finger goes down in the coming
    /// frame and up in the one after.
    void Tap(std::string_view name) const;

private:
    Engine::GameObject* _root = nullptr;
};

} // namespace TestSupport
