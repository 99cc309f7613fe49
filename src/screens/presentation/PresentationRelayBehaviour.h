#pragma once
#include <string>

#include "navigation/PanelManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Game::Scripts {

/// Passes the panel manager's opening, opened and closed panels and the blur layer's readiness on
/// as PresentationEvents, which the session and the input follow without knowing the screens.
class PresentationRelayBehaviour : public Engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    using Handle = Engine::Event<const std::string&>::Handle;

    Engine::Ref<Tovane::Navigation::PanelManager> _panels;
    Handle _openingHandle = 0;
    Handle _openedHandle = 0;
    Handle _closedHandle = 0;
    Engine::Event<>::Handle _blurHandle = 0;
};

} // namespace Game::Scripts
