/*
 * Loads the navigation prefab, places one copy in the scene and lets tests reach its parts by
 * object name. Only the root is kept: the typed accessors, CentreOf and Tap search the tree again
 * through Find on each call. A missing part makes the typed accessors and the pointer helpers
 * throw, while Find and Get return null.
 */
#include "support/NavigationDemo.h"

#include <stdexcept>
#include <string>

#include "navigation/ContentTypes.h"
#include "navigation/OverlayManager.h"
#include "navigation/PanelManager.h"
#include "navigation/PopupManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/NavigationDemoViews.h"

namespace TestSupport {

namespace {
// Searches depth first, parent before children, starting with the object itself; when names
// repeat, the first match in that order wins.
Engine::GameObject* FindIn(Engine::GameObject* object, std::string_view name) {
    if (object->name() == name) return object;
    for (Engine::Transform* child : object->transform()->children())
        if (Engine::GameObject* found = FindIn(child->gameObject(), name)) return found;
    return nullptr;
}

template <class T> T& ComponentOn(const NavigationDemo& demo, std::string_view name) {
    T* component = demo.Get<T>(name);
    if (!component)
        throw std::logic_error("The navigation demo has no such component on " + std::string(name));
    return *component;
}
} // namespace

NavigationDemo::NavigationDemo() {
    // The root must be set before Load, which looks the prefab up by a relative name.
    Engine::Resources::SetRoot(TOV_TEST_ASSETS_DIR);
    auto* original = Engine::Resources::Load<Engine::GameObject>("navigation/NavigationDemo");
    if (!original) throw std::runtime_error("The navigation demo prefab does not load (see the console)");
    _root = Engine::Instantiate(original);
}

Tovane::Navigation::PanelManager& NavigationDemo::panels() const {
    return ComponentOn<Tovane::Navigation::PanelManager>(*this, "Panels");
}

Tovane::Navigation::PopupManager& NavigationDemo::popups() const {
    return ComponentOn<Tovane::Navigation::PopupManager>(*this, "Popups");
}

Tovane::Navigation::OverlayManager& NavigationDemo::overlays() const {
    return ComponentOn<Tovane::Navigation::OverlayManager>(*this, "Overlays");
}

DemoPanelView& NavigationDemo::Panel(std::string_view contentType) const {
    // The content type doubles as the name of the panel's object.
    return ComponentOn<DemoPanelView>(*this, contentType);
}

DemoAsyncPopupView& NavigationDemo::AsyncPopup() const {
    return ComponentOn<DemoAsyncPopupView>(*this, Tovane::Navigation::ContentTypes::UpdateRequiredPopup);
}

Engine::GameObject* NavigationDemo::Find(std::string_view name) const {
    const auto slash = name.find('/');
    // Only the part before the slash is searched for at any depth. For
    // "GeneralInfoPopup/CloseButton" the popup is found first and "CloseButton" is then looked up
    // from its transform. Without a slash, substr takes the whole name.
    Engine::GameObject* first = FindIn(_root, name.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    Engine::Transform* rest = first->transform()->Find(name.substr(slash + 1));
    return rest ? rest->gameObject() : nullptr;
}

glm::vec2 NavigationDemo::CentreOf(std::string_view name) const {
    auto* rect = Get<Engine::RectTransform>(name);
    if (!rect) throw std::invalid_argument("The navigation demo has no UI element " + std::string(name));
    return rect->screenRect().center();
}

void NavigationDemo::Tap(std::string_view name) const {
    // The point is worked out now, not when the finger goes down, so an element that moves in
    // between is tapped at its old place.
    Engine::InputSystem::Instance()->script().Tap(Engine::ScriptTime::NextFrame(), CentreOf(name));
}

} // namespace TestSupport
