/*
 * Subscribes in Start to the panel manager and the blur's completion, and raises the matching
 * presentation event for each notice. The handlers capture nothing of this object; their handles
 * are kept so that OnDestroy can remove them.
 */
#include "screens/presentation/PresentationRelayBehaviour.h"

#include "core/session/PresentationEvents.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/reflection/Reflect.h"
#include "screens/presentation/BlurBehaviour.h"

TOV_COMPONENT(Game::Scripts::PresentationRelayBehaviour);

namespace Game::Scripts {

void PresentationRelayBehaviour::Start() {
    _panels = Tovane::Navigation::Nav::Panel();
    if (_panels) {
        _openingHandle = _panels->Opening.Add(
            [](const std::string& type) { PresentationEvents::PanelOpening.Raise(type); });
        _openedHandle =
            _panels->Opened.Add([](const std::string& type) { PresentationEvents::PanelOpened.Raise(type); });
        _closedHandle =
            _panels->Closed.Add([](const std::string& type) { PresentationEvents::PanelClosed.Raise(type); });
    }
    // Outside the check above, so the blur notice is relayed even without a panel manager.
    _blurHandle =
        BlurBehaviour::PrepareBlurCompleted.Add([] { PresentationEvents::PrepareBlurCompleted.Raise(); });
}

void PresentationRelayBehaviour::OnDestroy() {
    if (_panels) {
        _panels->Opening.Remove(_openingHandle);
        _panels->Opened.Remove(_openedHandle);
        _panels->Closed.Remove(_closedHandle);
    }
    // The static event outlives this object, and a handler left behind would raise the notice
    // twice once another relay starts.
    BlurBehaviour::PrepareBlurCompleted.Remove(_blurHandle);
}

} // namespace Game::Scripts
