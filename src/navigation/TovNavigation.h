#pragma once
#include "platform/core/Behaviour.h"

namespace Tovane::Navigation {

class PanelManager;
class PopupManager;
class OverlayManager;

/// The scene's navigation object: references to its three managers, for the scene's authors; the
/// framework finds the managers through Nav.
class TovNavigation : public Engine::Behaviour {
public:
    Engine::Ref<Navigation::PanelManager> PanelManager;
    Engine::Ref<Navigation::PopupManager> PopupManager;
    Engine::Ref<Navigation::OverlayManager> OverlayManager;

    template <class V> void Fields(V& v) {
        v("PanelManager", PanelManager);
        v("PopupManager", PopupManager);
        v("OverlayManager", OverlayManager);
    }
};

} // namespace Tovane::Navigation
